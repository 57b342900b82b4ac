#pragma once

// Helpers of the procedures of the remaining documents (receipts,
// remissions, quotations, pre-invoices, petty cash, taxes, payroll, assets).
#include "database/procedures/ContabilidadComun.h"

namespace qv::procedures::documentos {

inline qint64 cuenta(db::Connection &c, const QString &sql,
                     std::initializer_list<std::pair<const char *, QVariant>> params = {}) {
    return conta::valor(c, sql, params, 0).toLongLong();
}

// Registration of each group of document procedures.
void registraDocumentosRecibos();
void registraDocumentosRemisiones();
void registraDocumentosPrefacturas();
void registraDocumentosNominas();

}  // namespace qv::procedures::documentos
