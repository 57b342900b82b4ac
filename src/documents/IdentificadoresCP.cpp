#include "documents/IdentificadoresCP.h"

#include <QUuid>

namespace qv::sales {

QString generaIdCCP() {
    const QString guid = QUuid::createUuid().toString(QUuid::WithBraces).toUpper();  // {8-4-4-4-12}
    return QStringLiteral("CCC") + guid.mid(4, 33);
}

QString idUbicacionCP(bool origen, qint64 numero) {
    return (origen ? QStringLiteral("OR") : QStringLiteral("DE")) +
           QStringLiteral("%1").arg(numero, 6, 10, QLatin1Char('0'));
}

}  // namespace qv::sales
