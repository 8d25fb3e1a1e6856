// The written forms of a solution that leave the program as text: Russian
// text, LaTeX and JSON, each a writer of the one walk (solutionwalk.h) in
// its own file. The window's HTML is the fourth (solutionhtml.h).
#pragma once

#include "core/exact/solution/solutionjson.h"
#include "core/exact/solution/solutionlatex.h"
#include "core/exact/solution/solutiontext.h"
