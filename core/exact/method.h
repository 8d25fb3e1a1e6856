// The methods of the step-by-step solution as plain data: which one, its
// name on a command line, and whether it fits an order. No big numbers here,
// so a program can read and check a method without the exact arithmetic.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kvadrik::exact {

enum class MethodKind { Auto, Gauss, Bareiss, Row, Col, Sarrus, Triangle };

struct Method {
    MethodKind kind = MethodKind::Auto;
    int index = 0; // Row, Col: the line, from 1
};

// "auto", "gauss", "bareiss", "row:I", "col:J", "sarrus", "triangle"; nothing
// for any other text. I and J are digits (leading zeros allowed), at most
// nine besides those zeros; 0 is read too, for methodProblem to refuse.
std::optional<Method> parseMethod(std::string_view text);
std::string methodName(const Method& method);
// Why method does not fit a matrix of order n (Russian), or nothing when it does.
std::optional<std::string> methodProblem(const Method& method, int n);

} // namespace kvadrik::exact
