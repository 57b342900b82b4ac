#pragma once

// What a person types into a window before its save: the least that lets the
// window save, as that window's own tests type it.  Each filler is written
// once, in Rellenos.cpp, for one window or for a family of windows that share
// one form; the menu walk types it through the window's real widgets (keys
// and clicks, never members) before it presses the save.
#include <QString>
#include <QStringList>
#include <QWidget>

#include <vector>

namespace qv::test {

// One step: a field (typed, Enter), a list (its text typed and Enter, or its
// next choice when the text is empty), a grid cell (the row, in the column
// given or the amount column), a check or radio button (clicked), a tree or
// item list (its row `fila` clicked).
struct Tecleo {
    const char *control;
    const char *texto;
    int fila = -1;
    int columna = 1;
};

// A filler, the windows (by class) it serves and the table of the firm's
// database (or of the central one, "conta_general.<table>") that its save
// adds a row to.
struct Relleno {
    std::vector<const char *> clases;
    std::vector<Tecleo> tecleos;
    const char *tabla;
};

// Every filler, each declared once.
const std::vector<Relleno> &rellenos();

// The filler of a window's class (null when it has none).
const Relleno *rellenoDe(const QString &clase);

// Types the class's filler into `w`; the steps whose control is missing or
// disabled, named (empty when every step was typed).
QStringList tecleaRelleno(QWidget *w, const QString &clase);

}  // namespace qv::test
