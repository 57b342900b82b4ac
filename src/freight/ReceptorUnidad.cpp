/*
 * Copies the row a unit query stands on into the record the windows exchange, without moving or
 * closing the query.
 */
#include "freight/ReceptorUnidad.h"

#include "platform/db/Query.h"

UnidadDevuelta unidadDeFila(qv::db::Query &q) {
    UnidadDevuelta d;
    // With no current row the ids stay 0, which is how a caller sees that no unit was found.
    if (q.eof()) return d;
    d.idCamion = int(q.field(QStringLiteral("idcamion")).asInt64());
    d.numCamion = int(q.field(QStringLiteral("numcamion")).asInt64());
    d.limiteCarga = q.field(QStringLiteral("limitecarga")).asCurrency();
    d.lecturaInicial = q.field(QStringLiteral("lecturainicial")).asCurrency();
    d.idChofer = int(q.field(QStringLiteral("idchofer")).asInt64());
    d.numChofer = int(q.field(QStringLiteral("numchofer")).asInt64());
    d.nomChofer = q.field(QStringLiteral("nomchofer")).asString();
    return d;
}
