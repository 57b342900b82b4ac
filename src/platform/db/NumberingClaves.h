#pragma once

// What the numbering layer reads off a key's condition as the catalogue
// words it, and the test of a text it may paste into its SQL.
#include <QHash>
#include <QString>
#include <QStringList>

namespace qv::db::numeracion {

// A text of plain characters only (letters, digits, blanks, underscores):
// one that can be pasted into the SQL as a quoted literal.
bool textoLlano(const QString &text);

// The text each of `columnas` must hold for a row to be in a key whose
// condition is `condicion`, as the catalogue words it ("tipofactura =
// 'Cliente'", "((tipofactura)::text = 'Cliente'::text)"): only a condition
// of parts joined by AND, only a quoted text of plain characters (it is the
// one the schema wrote, pasted back as Numbering::Fixed's is), and only a
// column that the condition ties to one text.
QHash<QString, QString> textosDeClave(const QString &condicion, const QStringList &columnas);

// The texts a key whose condition is `condicion` leaves out of each of
// `columnas` ("tipocheque <> 'Cheque'", "((tipocheque)::text <> 'Cheque'::text)"),
// read as textosDeClave reads the ones it requires: only a condition of
// parts joined by AND, only a column the condition compares with texts by
// <> (or !=) alone.
QHash<QString, QStringList> textosFueraDeClave(const QString &condicion, const QStringList &columnas);

}  // namespace qv::db::numeracion
