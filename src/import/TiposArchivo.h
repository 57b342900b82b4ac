#pragma once

#include <QString>
#include <QStringList>
#include <initializer_list>

namespace qv::importacion {

// The import types the window lists for a company key (upper-cased and
// trimmed before it is compared): the reduced list of QUILMER or the general
// one, "Remisiones" for VAZID and REZEVE, the freight types for the carriers.
// The first entry, "[Seleccione]", chooses nothing.
QStringList TiposArchivo(const QString &claveEmpresa);
bool EsQUILMER(const QString &claveEmpresa);

// The column titles of a type's template, from workbook column A on; empty
// for a type without one ("Clientes Vendedores", "Recibos", ...).
QStringList Plantilla(const QString &tipo, bool esQuilmer);

// The titles of a loaded workbook (column A first) against the type's
// template: the message naming the first column whose title differs (blanks
// around it and case aside), empty when they agree or the type has none.
// Columns after the template's are not looked at.
QString RevisaTitulos(const QStringList &titulos, const QString &tipo, bool esQuilmer);

// The texts of a list of UTF-8 literals.
QStringList Textos(std::initializer_list<const char *> l);

// "A", "B", ..., "Z", "AA": the workbook's name of a column counted from 1.
QString LetraColumna(int columna);

}  // namespace qv::importacion
