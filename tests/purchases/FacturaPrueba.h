#pragma once

// A supplier invoice of June 2024 in the demo firm's first supplier entry,
// for the demo supplier with that RFC (trimmed), its accounts read from the
// supplier master; lines are the test's own.
#include "platform/db/Query.h"
#include "purchases/GuardaFacturaProveedor.h"

namespace qv::test {

inline FacturaProveedor facturaPrueba(qv::db::Connection &cnn, const QString &rfc, qint64 numero) {
    FacturaProveedor fa;
    qv::db::Query q(cnn, QStringLiteral("SELECT idproveedor, idcuentacontable, rfc, tipomoneda, tipoproveedor FROM "
                                        "vista_proveedores_datos_completos WHERE TRIM(rfc) = :r"));
    q.bind(QStringLiteral("r"), rfc);
    q.open();
    fa.idProveedor = q.field(QStringLiteral("idproveedor")).asInteger();
    fa.idCtaProveedor = q.field(QStringLiteral("idcuentacontable")).asInteger();
    fa.rfcProveedor = q.field(QStringLiteral("rfc")).asString();
    fa.monedaProveedor = q.field(QStringLiteral("tipomoneda")).asString();
    fa.tipoProveedor = q.field(QStringLiteral("tipoproveedor")).asString();
    fa.ejercicio = 2024;
    fa.mes = 6;
    fa.numPoliza = 1;
    fa.fechaPoliza = QDate(2024, 6, 30);
    fa.fechaFactura = QDate(2024, 6, 10);
    fa.serie = QStringLiteral("A");
    fa.numFactura = numero;
    return fa;
}

// An expense line of "Honorarios externos personas físicas" at 16 % IVA
// with its amounts as typed.
inline LineaFacturaProveedor lineaHonorarios(int idCuentaGasto, int idCtaIVA16, const char *subtotal, const char *iva,
                                             const char *total) {
    const auto pesos = [](const char *t) { return qv::Currency::fromString(QString::fromLatin1(t)); };
    LineaFacturaProveedor l;
    l.nomGasto = l.nomFijoGasto = QStringLiteral("Honorarios externos personas físicas");
    l.tieneIVA = QStringLiteral("Sí");
    l.porcIVA = QStringLiteral("16");
    l.subtotal = pesos(subtotal);
    l.iva = pesos(iva);
    l.total = pesos(total);
    l.idCuentaGasto = idCuentaGasto;
    l.idCtaIVA = idCtaIVA16;
    return l;
}

}  // namespace qv::test
