// A document made to fit the width of its pages before it is laid out on
// them. A table wider than the page (a determinant with its matrix) is set
// smaller, down to a readable minimum; past that its matrix is cut into
// blocks of columns, one under another, with a sentence saying so; a column
// too wide even alone wraps its numbers between groups of digits. Nothing
// is cut inside a number otherwise: the numbers of the document's cells keep
// to one line.
#pragma once

#include <functional>
#include <vector>

#include <QString>

class QPaintDevice;
class QTextDocument;
class QTextTable;

namespace kvadrik::ui {

// The smallest scale of a table: 7 points of the document's 10.
inline constexpr double kMinimumScale = 0.7;

class PageFit {
public:
    // Measures every table of document (outside the other tables) as it
    // would be set on device, however wide. keepGoing is asked after each
    // table; when it says no, the rest is not measured (and not fitted).
    PageFit(QTextDocument& document, QPaintDevice* device, const std::function<bool()>& keepGoing = {});

    // Every table was measured.
    bool complete() const { return complete_; }

    // The width of the widest table, in device pixels, at its full size.
    double widest() const;

    // Scales, or cuts into blocks, each table wider than width (device
    // pixels). The document changes; it is not laid out yet.
    void fit(double width);

private:
    struct Measured {
        QTextTable* table;
        double width;
    };
    void split(const Measured& measured, double width);

    QTextDocument& document_;
    QPaintDevice* device_;
    std::vector<Measured> tables_;
    bool complete_ = true;
};

// Runs of digits of minimumRun digits and more, longer than a line holds,
// are written in groups of ten digits with a space between, where a line may
// break; in a number's cell (which wraps only where its matrix is too wide
// for the page even at the smallest size) runs of cellRun digits and more.
// Shorter runs keep together.
QString groupLongNumbers(const QString& html, int minimumRun, int cellRun);

} // namespace kvadrik::ui
