#pragma once

#include "import/ImportacionArchivos.h"

namespace qv::importacion {

// "Obtener Info Facturas": the invoices a workbook lists (customer or
// supplier, by series and number, the supplier by number, RFC or name)
// found in the company's books, and for each what credit notes, cheques or
// transfers and other means paid against it, with their references and the
// balance left.  It writes nothing; a row that matches no invoice goes to
// the error grid and the pass goes on.
class InformacionFacturas {
public:
    explicit InformacionFacturas(Importacion &corrida);
    FinImportacion Ejecuta();

    // The series and number of an invoice text: the characters before its
    // first digit go after `serie`, the rest is the number (0 when it is no
    // whole number).
    static qint64 SeparaFactura(const QString &serie, const QString &texto, QString &serieCompleta);

private:
    // `tipo`: the type of the file's last row, the title of the party column.
    void Reporte(const QList<int> &facturas, const QString &tipo);

    Importacion &i_;
};

}  // namespace qv::importacion
