// Writes the tool's table of decimal points (decimalpointtable.h) from the
// locale data of the Qt it is built with. Run at build time: the table holds
// what QLocale(name).decimalPoint() gives for every language, script and
// territory it knows and every combination of them, so that the tool gives
// the window's separator without linking Qt.
//
// decimalpointgen OUTPUT.cpp
#include <QLocale>
#include <QString>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Code {
    std::string text;
    int id;
};

// Every code of one kind with the id it stands for, sorted by text, and for
// each id one code that names it.
struct Codes {
    std::vector<Code> all;
    std::map<int, std::string> byId;

    void add(const std::string& text, int id)
    {
        all.push_back({text, id});
        byId.emplace(id, text);
    }
    void sort()
    {
        std::sort(all.begin(), all.end(), [](const Code& a, const Code& b) { return a.text < b.text; });
    }
};

// Language codes are two or three letters, matched in any case: every
// lower-case one the data takes, legacy and ISO 639-2/3 codes included.
Codes languageCodes()
{
    Codes codes;
    std::string code;
    const auto tryCode = [&] {
        const QLocale::Language language = QLocale::codeToLanguage(QString::fromLatin1(code));
        if (language != QLocale::AnyLanguage)
            codes.add(code, language);
    };
    for (char a = 'a'; a <= 'z'; ++a)
        for (char b = 'a'; b <= 'z'; ++b) {
            code = {a, b};
            tryCode();
            for (char c = 'a'; c <= 'z'; ++c) {
                code = {a, b, c};
                tryCode();
            }
        }
    codes.sort();
    return codes;
}

// A name's second part is a script only when written exactly as the data
// writes one; "Zzzz" is the code of "any script".
Codes scriptCodes()
{
    Codes codes;
    codes.add("Zzzz", QLocale::codeToScript(u"Zzzz"));
    for (int s = QLocale::AnyScript + 1; s <= QLocale::LastScript; ++s) {
        const QString code = QLocale::scriptToCode(QLocale::Script(s));
        if (!code.isEmpty())
            codes.add(code.toStdString(), QLocale::codeToScript(code));
    }
    codes.sort();
    return codes;
}

Codes territoryCodes()
{
    Codes codes;
    for (int t = QLocale::AnyTerritory + 1; t <= QLocale::LastTerritory; ++t) {
        const QString code = QLocale::territoryToCode(QLocale::Territory(t));
        if (!code.isEmpty())
            codes.add(code.toStdString(), QLocale::codeToTerritory(code));
    }
    codes.sort();
    return codes;
}

// The ids a name can yield, "any" (0) first, each with the code written for it.
std::vector<std::pair<int, std::string>> namedIds(const Codes& codes)
{
    std::vector<std::pair<int, std::string>> ids{{0, ""}};
    for (const auto& [id, text] : codes.byId)
        if (id != 0)
            ids.emplace_back(id, text);
    return ids;
}

// A C++ literal of text's UTF-8 bytes.
std::string cString(const QString& text)
{
    std::string out = "\"";
    bool afterEscape = false;
    for (const unsigned char byte : text.toStdString()) {
        const bool plain = byte >= 0x20 && byte < 0x7F && byte != '"' && byte != '\\';
        if (plain && afterEscape && std::isxdigit(byte))
            out += "\"\"";
        if (plain) {
            out += char(byte);
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            out += escaped;
        }
        afterEscape = !plain;
    }
    return out + "\"";
}

struct Exception {
    int language, script, territory, point;
};

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: decimalpointgen OUTPUT.cpp\n");
        return 2;
    }
    const Codes languages = languageCodes();
    const Codes scripts = scriptCodes();
    const Codes territories = territoryCodes();
    const auto scriptIds = namedIds(scripts);
    const auto territoryIds = namedIds(territories);
    const std::vector<std::pair<int, std::string>> languageIds(languages.byId.begin(), languages.byId.end());

    // The decimal point of every combination, one language per task: a
    // name is parsed and resolved as the tool's environment would be.
    // points[l][s][t] holds the text.
    std::vector<std::vector<std::vector<QString>>> points(languageIds.size());
    {
        std::vector<std::thread> workers;
        const unsigned count = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
        for (unsigned w = 0; w < count; ++w)
            workers.emplace_back([&, w] {
                for (std::size_t l = w; l < languageIds.size(); l += count) {
                    auto& byScript = points[l];
                    byScript.resize(scriptIds.size());
                    for (std::size_t s = 0; s < scriptIds.size(); ++s) {
                        byScript[s].resize(territoryIds.size());
                        for (std::size_t t = 0; t < territoryIds.size(); ++t) {
                            std::string name = languageIds[l].second;
                            if (s)
                                name += "_" + scriptIds[s].second;
                            if (t)
                                name += "_" + territoryIds[t].second;
                            byScript[s][t] = QLocale(QString::fromLatin1(name)).decimalPoint();
                        }
                    }
                }
            });
        for (std::thread& worker : workers)
            worker.join();
    }

    std::vector<QString> pointTexts{QLocale::c().decimalPoint()};
    const auto pointIndex = [&](const QString& text) {
        const auto found = std::find(pointTexts.begin(), pointTexts.end(), text);
        if (found != pointTexts.end())
            return int(found - pointTexts.begin());
        pointTexts.push_back(text);
        return int(pointTexts.size() - 1);
    };
    std::vector<int> languagePoints(QLocale::LastLanguage + 1, 0);
    std::vector<Exception> exceptions;
    for (std::size_t l = 0; l < languageIds.size(); ++l) {
        const int language = languageIds[l].first;
        const QString& own = points[l][0][0];
        languagePoints[language] = pointIndex(own);
        for (std::size_t s = 0; s < scriptIds.size(); ++s)
            for (std::size_t t = 0; t < territoryIds.size(); ++t) {
                if (s == 0 && t == 0)
                    continue;
                const QString& predicted = (s && t) ? points[l][0][t] : own;
                if (points[l][s][t] != predicted)
                    exceptions.push_back(
                        {language, scriptIds[s].first, territoryIds[t].first, pointIndex(points[l][s][t])});
            }
    }
    std::sort(exceptions.begin(), exceptions.end(), [](const Exception& a, const Exception& b) {
        return std::tie(a.language, a.script, a.territory) < std::tie(b.language, b.script, b.territory);
    });

    std::ostringstream out;
    out << "// Generated by decimalpointgen from the locale data of Qt " << qVersion()
        << ": do not edit.\n#include \"app/cli/decimalpointtable.h\"\n\n#include <array>\n\n"
           "namespace kvadrik::cli::decimalpoints {\nnamespace {\n\n";
    out << "constexpr const char* kPoints[] = {";
    for (const QString& text : pointTexts)
        out << cString(text) << ", ";
    out << "};\n\n";
    const auto writeCodes = [&](const char* name, const Codes& codes) {
        out << "constexpr Code " << name << "[] = {\n";
        for (const Code& code : codes.all)
            out << "    {\"" << code.text << "\", " << code.id << "},\n";
        out << "};\n\n";
    };
    writeCodes("kLanguages", languages);
    writeCodes("kScripts", scripts);
    writeCodes("kTerritories", territories);
    out << "constexpr std::uint8_t kLanguagePoints[] = {";
    for (std::size_t i = 0; i < languagePoints.size(); ++i)
        out << (i % 32 ? " " : "\n    ") << languagePoints[i] << ",";
    // A std::array, which may be empty.
    out << "\n};\n\nconstexpr std::array<Exception, " << exceptions.size() << "> kExceptions = {{\n";
    for (const Exception& e : exceptions)
        out << "    {" << e.language << ", " << e.script << ", " << e.territory << ", " << e.point << "},\n";
    out << "}};\n\n} // namespace\n\n"
           "const Table kTable = {kPoints, "
        << pointIndex(QLocale::c().decimalPoint())
        << ", kLanguages, kScripts, kTerritories, kLanguagePoints, kExceptions};\n\n"
           "} // namespace kvadrik::cli::decimalpoints\n";

    // Rewritten only when it changes, so that nothing is rebuilt needlessly.
    const std::string text = out.str();
    {
        std::ifstream existing(argv[1], std::ios::binary);
        std::ostringstream old;
        old << existing.rdbuf();
        if (existing && old.str() == text)
            return 0;
    }
    std::ofstream file(argv[1], std::ios::binary | std::ios::trunc);
    file << text;
    file.close();
    if (!file) {
        std::fprintf(stderr, "decimalpointgen: cannot write %s\n", argv[1]);
        return 1;
    }
    std::fprintf(stderr, "decimalpointgen: %zu exceptions\n", exceptions.size());
    return 0;
}
