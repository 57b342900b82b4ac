#pragma once

// The CFDI records of an electronic note beside its row: the stamp data the
// provider gave and each cancellation request sent for it.  Each answers
// above 0 when recorded; otherwise Tfunc.MensajeError says why.
#include <QDateTime>
#include <QString>

namespace qv::notas {

struct TimbreNota {
    int idNota = 0, idPac = 0, idEmpresaFolio = 0;
    QString version, uuid, fechaTimbrado, selloCFD, noCertificadoSAT, selloSAT;
};
int AltaNotaTimbrado(const TimbreNota &timbre);

int AltaNotaCancelacion(int idNota, const QString &uuid, const QDateTime &fechaSolicitud, const QString &code,
                        const QString &message);

}  // namespace qv::notas
