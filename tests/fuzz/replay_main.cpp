// A main() for a fuzz target without libFuzzer: feeds each file named on the
// command line (a folder stands for the files in it, in name order) to the
// target's entry once, so the seed corpora and the inputs of past findings
// run as ordinary tests. A finding aborts as it does under the fuzzer; a run
// that finds no input at all fails, so that a corpus that went missing is
// noticed.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
// Defined by the targets that set something up once.
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace {

// A path as UTF-8 for the messages: a Windows path is wide characters, which
// %s would print the first of.
std::string shown(const std::filesystem::path& path)
{
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

std::vector<std::filesystem::path> inputsOf(const std::filesystem::path& path)
{
    std::vector<std::filesystem::path> inputs;
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
        for (const auto& entry : std::filesystem::directory_iterator(path))
            if (entry.is_regular_file())
                inputs.push_back(entry.path());
        std::sort(inputs.begin(), inputs.end());
    } else if (std::filesystem::is_regular_file(path, error)) {
        inputs.push_back(path);
    } else {
        std::fprintf(stderr, "fuzz replay: no such file or folder: %s\n", shown(path).c_str());
    }
    return inputs;
}

} // namespace

int main(int argc, char** argv)
{
    if (LLVMFuzzerInitialize != nullptr)
        LLVMFuzzerInitialize(&argc, &argv);
    std::size_t replayed = 0;
    bool missing = false;
    for (int i = 1; i < argc; ++i) {
        const auto inputs = inputsOf(argv[i]);
        missing = missing || inputs.empty();
        for (const auto& input : inputs) {
            std::ifstream file(input, std::ios::binary);
            const std::vector<char> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
            if (!file.eof() && file.fail()) {
                std::fprintf(stderr, "fuzz replay: cannot read %s\n", shown(input).c_str());
                return 1;
            }
            // Named first, so that a finding's abort says which input it was.
            std::fprintf(stderr, "%s (%zu bytes)\n", shown(input).c_str(), bytes.size());
            // A copy of exactly the input's size, so that a read past its end
            // is one past a heap block of that size, as under libFuzzer.
            const std::vector<std::uint8_t> data(bytes.begin(), bytes.end());
            LLVMFuzzerTestOneInput(data.data(), data.size());
            ++replayed;
        }
    }
    std::fprintf(stderr, "fuzz replay: %zu inputs, no findings\n", replayed);
    return missing ? 1 : 0;
}
