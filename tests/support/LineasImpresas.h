#pragma once

// The title lines a report window's printout carries, as its preview and its
// print build them through the report frame.
#include "platform/report/Report.h"
#include "platform/sheet/ReporteRejilla.h"

#include <QStringList>
#include <QTableView>

namespace qv::test {

// The template's four title lines, blank ones left out: the frame's print
// date and company, then the window's own `titulos`.
template <class Ventana>
QStringList lineasImpresas(Ventana &w, QTableView *grid, const QStringList &titulos) {
    const auto rep = w.Reporte(grid, titulos, true);
    QStringList r;
    for (int i = 1; i <= 4; ++i)
        if (const QString t = rep->reporte().parameter(QStringLiteral("Titulo%1").arg(i)); !t.isEmpty()) r << t;
    return r;
}

}  // namespace qv::test
