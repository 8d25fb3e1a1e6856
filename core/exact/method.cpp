// Reading, naming and checking a solution method: the names a command line
// uses and the Russian reason a method does not fit an order.
#include "core/exact/method.h"

#include <utility>

namespace kvadrik::exact {
namespace {

// A line's number as digits: leading zeros are allowed, and 0 or a number
// past the order is a number all the same, which methodProblem then names
// against the order's range.
std::optional<int> lineIndex(std::string_view digits)
{
    if (digits.empty())
        return std::nullopt;
    for (const char c : digits)
        if (c < '0' || c > '9')
            return std::nullopt;
    while (digits.size() > 1 && digits.front() == '0')
        digits.remove_prefix(1);
    if (digits.size() > 9)
        return std::nullopt;
    int value = 0;
    for (const char c : digits)
        value = value * 10 + (c - '0');
    return value;
}

} // namespace

std::optional<Method> parseMethod(std::string_view text)
{
    static constexpr std::pair<std::string_view, MethodKind> kPlain[] = {
        {"auto", MethodKind::Auto},     {"gauss", MethodKind::Gauss},       {"bareiss", MethodKind::Bareiss},
        {"sarrus", MethodKind::Sarrus}, {"triangle", MethodKind::Triangle},
    };
    for (const auto& [name, kind] : kPlain)
        if (text == name)
            return Method{kind, 0};
    for (const auto& [prefix, kind] : {std::pair<std::string_view, MethodKind>{"row:", MethodKind::Row},
                                       std::pair<std::string_view, MethodKind>{"col:", MethodKind::Col}})
        if (text.starts_with(prefix))
            if (const auto index = lineIndex(text.substr(prefix.size())))
                return Method{kind, *index};
    return std::nullopt;
}

std::string methodName(const Method& method)
{
    switch (method.kind) {
    case MethodKind::Auto:
        return "auto";
    case MethodKind::Gauss:
        return "gauss";
    case MethodKind::Bareiss:
        return "bareiss";
    case MethodKind::Row:
        return "row:" + std::to_string(method.index);
    case MethodKind::Col:
        return "col:" + std::to_string(method.index);
    case MethodKind::Sarrus:
        return "sarrus";
    case MethodKind::Triangle:
        return "triangle";
    }
    return {};
}

std::optional<std::string> methodProblem(const Method& method, int n)
{
    const std::string order = std::to_string(n);
    switch (method.kind) {
    case MethodKind::Sarrus:
    case MethodKind::Triangle:
        if (n != 3)
            return std::string(method.kind == MethodKind::Sarrus ? "правило Саррюса" : "правило треугольников")
                + " годится только для определителя третьего порядка, а порядок матрицы " + order;
        return std::nullopt;
    case MethodKind::Row:
    case MethodKind::Col:
        if (method.index < 1 || method.index > n)
            return std::string("у матрицы порядка ") + order + " нет "
                + (method.kind == MethodKind::Row ? "строки " : "столбца ") + std::to_string(method.index)
                + (method.kind == MethodKind::Row ? ": строки" : ": столбцы") + " нумеруются от 1 до " + order;
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

} // namespace kvadrik::exact
