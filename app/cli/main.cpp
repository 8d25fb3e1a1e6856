// kvadrik-cli: the determinant of a matrix read from a file or standard
// input, checked and computed exactly as the window does it.
#include <clocale>
#include <iostream>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/cli/exactloader.h"
#include "app/cli/exactoutput.h"
#include "app/cli/exitcodes.h"
#include "app/cli/inputreport.h"
#include "app/cli/numberoutput.h"
#include "app/cli/options.h"
#include "app/cli/stepsoutput.h"
#include "app/cli/streams.h"
#include "app/cli/textsheet.h"
#include "app/cli/userdecimalpoint.h"
#include "app/programarguments.h"
#include "core/calculate.h"
#include "core/decimalseparator.h"
#include "core/determinant.h"
#include "core/errors.h"
#include "core/extended.h"
#include "core/sheetops.h"
#include "core/sheettext.h"
#include "core/version.h"

namespace {

using namespace kvadrik::cli;

constexpr std::string_view kProgram = "kvadrik-cli: ";

void tell(std::string_view message)
{
    std::cerr << kProgram << message << '\n';
}

int usageError(std::string_view message)
{
    tell(message);
    std::cerr << "Справка: kvadrik-cli --help\n";
    return kUsageError;
}

int write(std::string_view text)
{
    if (const int error = writeOutput(text)) {
        tell(std::string("стандартный вывод: ") + systemErrorText(error));
        return kIoError;
    }
    return kOk;
}

// The reader's rows as a square of order rowCount, at most maxOrder, or the
// exit code of a message already told.
std::optional<int> refuseUnsquare(const kvadrik::SheetText& text, const Options& options, std::size_t maxOrder)
{
    if (text.problem != kvadrik::SheetTextProblem::None) {
        tell(readerProblemText(text.problem, text.problemLine));
        return kBadMatrix;
    }
    if (text.rowCount == 0) {
        tell("матрица не задана: во вводе нет ни одной непустой строки");
        return kBadMatrix;
    }
    if (text.rowCount > maxOrder) {
        tell("порядок " + std::to_string(text.rowCount) + " больше наибольшего (" + std::to_string(maxOrder)
             + "): такую матрицу программа не считает");
        return kBadMatrix;
    }
    const std::vector<std::string> wrongRows = wrongLengthRows(text);
    if (!wrongRows.empty()) {
        for (const std::string& line : wrongRows)
            tell(line);
        if (const auto hint = semicolonDelimiterHint(text))
            tell(*hint);
        if (!options.delimiter)
            if (const auto hint = commaDelimiterHint(text, kvadrik::decimalSeparator()))
                tell(*hint);
        return kBadMatrix;
    }
    return std::nullopt;
}

int reportIncomplete(const kvadrik::SheetText& text, const TextSheet& sheet)
{
    // The window's own line first and unchanged, then where it lies.
    std::cerr << sheet.message().value_or(std::string(kvadrik::kIncompleteSheetText)) << '\n';
    for (const std::string& line : emptiedCells(text, sheet))
        tell(line);
    return kBadMatrix;
}

// --steps: the same check as the calculation, then the exact solution.
int writeSolution(const kvadrik::SheetText& text, TextSheet& sheet, const Options& options, const ExactModule& exact)
{
    if (!kvadrik::CheckCells(sheet))
        return reportIncomplete(text, sheet);
    const StepsOutput output = exact.solutionOutput(sheet, *options.steps, options.format);
    switch (output.kind) {
    case StepsOutput::Written:
        return write(output.text);
    case StepsOutput::Unfit:
        return usageError("ключ --steps: " + output.text);
    case StepsOutput::TooLong:
        tell(output.text);
        return kCalculationError;
    case StepsOutput::Unreadable:
        break;
    }
    return reportIncomplete(text, sheet);
}

int run(const Options& options)
{
    kvadrik::SheetTextOptions readOptions;
    readOptions.comments = true;
    // A file's empty row ("\t", ";;") is a blank line here: the rows of a
    // text file have no positions to keep, unlike a block pasted into cells.
    readOptions.skipEmptyRows = true;
    const std::size_t maxOrder = options.exact ? kMaxExactOrder : std::size_t(kvadrik::kMaxComputedOrder);
    readOptions.maxRows = readOptions.maxCells = maxOrder;
    if (options.delimiter) {
        if (const auto problem = delimiterProblem(*options.delimiter, kvadrik::decimalSeparator()))
            return usageError(*problem);
        readOptions.delimiter = *delimiterFromText(*options.delimiter);
    }
    // The options take exactly the engine's range of thread counts.
    if (options.threads)
        kvadrik::setEngineThreads(*options.threads);

    // The exact arithmetic (FLINT, GMP) is a module of its own, loaded only
    // when asked for, and before the input is read: a missing module is told
    // at once, not after a matrix has been typed.
    const ExactModule* exact = nullptr;
    if (options.exact || options.steps) {
        const ExactLoad loaded = loadExactModule();
        if (loaded.outOfMemory)
            throw std::bad_alloc();
        if (!loaded.module) {
            tell("точный расчёт недоступен: " + loaded.problem);
            return kExactUnavailable;
        }
        exact = loaded.module;
    }

    std::string input;
    const ReadOutcome read = readInput(options.file, input);
    if (read.kind == ReadOutcome::Failed) {
        tell(inputName(options.file) + ": " + systemErrorText(read.error));
        if (options.fileHint)
            tell(*options.fileHint);
        return kIoError;
    }
    if (read.kind == ReadOutcome::TooLarge) {
        tell(inputName(options.file) + ": " + readerProblemText(kvadrik::SheetTextProblem::TooLarge, 0));
        return kBadMatrix;
    }
    const kvadrik::SheetText text = kvadrik::parseSheetText(input, readOptions);
    if (const auto refused = refuseUnsquare(text, options, maxOrder))
        return *refused;
    if (options.exact) {
        std::string out;
        const int code = exact->runExact(text, options.plain, out, tell);
        return code == kOk ? write(out) : code;
    }

    TextSheet sheet(text);
    if (options.steps)
        return writeSolution(text, sheet, options, *exact);
    std::optional<double> determinant;
    try {
        determinant = kvadrik::Calculate(sheet);
    } catch (const std::bad_alloc&) {
        // No arithmetic error: told once, for the whole run, in main.
        throw;
    } catch (const std::exception& error) {
        // The window's error box text, unchanged: scripts may look for it.
        std::cerr << kvadrik::ErrorBoxText(error.what()) << '\n';
        return kCalculationError;
    }
    if (!determinant)
        return reportIncomplete(text, sheet);

    std::string out = options.plain ? plainNumberText(*determinant) : sheet.resultText();
    out += '\n';
    if (options.hex)
        out += hexNumberText(*determinant) + '\n';
    return write(out);
}

} // namespace

int main(int argc, char* argv[])
{
    // A failed write is then told and exited 74, never a silent death by
    // signal (a closed pipe, a file-size limit).
    prepareStandardStreams();
    // The system's messages (strerror) in the user's language; numbers are
    // never formatted by the C library, but keep its "C" form all the same.
    std::setlocale(LC_ALL, "");
    std::setlocale(LC_NUMERIC, "C");
    // Memory can run out anywhere, reading 16 MiB of input as much as in the
    // engine's layers (a limit set by ulimit -v, a cgroup): told as such, not
    // an abort with a core dump, nor an arithmetic error.
    try {
        std::vector<std::string> arguments = kvadrik::programArguments(argc, argv);
        std::vector<char*> argumentPointers;
        argumentPointers.reserve(arguments.size() + 1);
        for (std::string& argument : arguments)
            argumentPointers.push_back(argument.data());
        argumentPointers.push_back(nullptr);
        const ParsedOptions parsed = parseOptions(int(arguments.size()), argumentPointers.data());
        if (parsed.error)
            return usageError(*parsed.error);
        if (parsed.options.help)
            return write(kHelpText);
        if (parsed.options.version)
            return write("kvadrik-cli " KVADRIK_VERSION "\n");

        kvadrik::initFloatingPoint();
        takeUserDecimalSeparator();
        return run(parsed.options);
    } catch (const std::bad_alloc&) {
        tell("недостаточно памяти");
        return kOutOfMemory;
    }
}
