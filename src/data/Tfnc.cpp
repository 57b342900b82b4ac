#include "data/Tfnc.h"

#include "data/TdbmAdministrativo.h"

#include <cmath>

Tfnc *fnc = nullptr;

// Neither engine shares stored functions with the other, so each tariff
// function is a scalar subquery over the tariff tables, the same text on
// both.  Validity dates are compared on their date part.
Tfnc::Tfnc() : cnn_(dbmAdministrativo->cnnAdministrativo) {
    TarifaRecEntrega.setSql(QStringLiteral(R"(SELECT (
  SELECT t.tarifa / 10000.0
  FROM "tarifas recoleccion entrega" t
  JOIN "tipos recoleccion entrega" r ON r.idrecoleccion = t.idrecoleccion
  WHERE r.tiporecoleccion = :pTipoRecEntrega AND t.idrecoleccion = :pIDRecEntrega
    AND substr(CAST(t.fecha AS TEXT), 1, 10) <= substr(CAST(:pFecha AS TEXT), 1, 10)
    AND t.limiteinferior >= :pLimInferior
  ORDER BY t.limiteinferior, t.fecha DESC, t.idtarifarecentrega DESC
  LIMIT 1) AS tarifa)"));
    TarifaClaseCiudad.setSql(QStringLiteral(R"(SELECT (
  SELECT t.tarifa / 10000.0
  FROM "tarifas clase ciudad" t
  WHERE t.idciudad = :pIDCiudad AND t.numclase = :pNumClase
    AND substr(CAST(t.fecha AS TEXT), 1, 10) <= substr(CAST(:pFecha AS TEXT), 1, 10)
  ORDER BY t.fecha DESC, t.idtarifaclaseciudad DESC
  LIMIT 1) AS tarifa)"));
    // The insurance rate is kept as a Rate's count of 10^-10.
    TarifaSeguro.setSql(QStringLiteral(R"(SELECT (
  SELECT t.tarifa / 10000000000.0
  FROM "tarifas seguro" t
  WHERE substr(CAST(t.fecha AS TEXT), 1, 10) <= substr(CAST(:pFecha AS TEXT), 1, 10)
    AND t.limiteinferior <= :pLimInferior
  ORDER BY t.limiteinferior DESC, t.fecha DESC, t.idtarifaseguro DESC
  LIMIT 1) AS tarifa)"));
    TarifaManiobra.setSql(QStringLiteral(R"(SELECT (
  SELECT t.tarifa / 10000.0
  FROM "tarifas maniobras" t
  WHERE t.idmaniobra = :pIDManiobra
    AND substr(CAST(t.fecha AS TEXT), 1, 10) <= substr(CAST(:pFecha AS TEXT), 1, 10)
    AND t.limiteinferior <= :pLimInferior
  ORDER BY t.limiteinferior DESC, t.fecha DESC, t.idtarifamaniobra DESC
  LIMIT 1) AS tarifa)"));
}

qv::Currency Tfnc::Tarifa(const qv::db::Query &consulta) {
    const qv::db::Field f = consulta.field(QStringLiteral("tarifa"));
    if (f.isNull()) return {};
    return qv::Currency::fromRaw(std::llround(f.asFloat() * 10000.0));
}
