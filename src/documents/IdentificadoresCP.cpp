#include "documents/IdentificadoresCP.h"

#include "platform/db/Numbering.h"

#include <QHash>
#include <QSet>
#include <QUuid>
#include <algorithm>

namespace qv::documents {

QString (*IdCCPFijo)() = nullptr;

QString generaIdCCP() {
    if (IdCCPFijo) return IdCCPFijo();
    const QString guid = QUuid::createUuid().toString(QUuid::WithBraces).toUpper();  // {8-4-4-4-12}
    return QStringLiteral("CCC") + guid.mid(4, 33);
}

QString idUbicacionCP(bool origen, qint64 numero) {
    return (origen ? QStringLiteral("OR") : QStringLiteral("DE")) +
           QStringLiteral("%1").arg(numero, 6, 10, QLatin1Char('0'));
}

qint64 ubicacionCPMostrada(const QString &tipoUbicacion) {
    return qv::db::Numbering::shown(func->Conexion(), QStringLiteral("facturas carta porte ubicaciones"),
                                    QStringLiteral("numubicacion"), {{QStringLiteral("tipoubicacion"), tipoUbicacion}});
}

void numeraUbicacionesCP(std::vector<Tfunc::CartaPorteUbicacion> &ubicaciones, bool propuestos) {
    using qv::db::Numbering;
    const QString tabla = QStringLiteral("facturas carta porte ubicaciones"), columna = QStringLiteral("numubicacion");
    qv::db::Connection &c = func->Conexion();
    // By type, the numbers of this carta porte: the ones rows brought and
    // kept, the ones the counter gave, and the highest so far.  Two rows that
    // bring the same number keep it and the store refuses the second.
    QHash<QString, QSet<qint64>> propios, dados;
    QHash<QString, qint64> mayor;
    if (!propuestos)
        for (const Tfunc::CartaPorteUbicacion &u : ubicaciones)
            if (u.numUbicacion > 0) propios[u.tipoUbicacion].insert(u.numUbicacion);
    for (Tfunc::CartaPorteUbicacion &u : ubicaciones) {
        const Numbering::Scope alcance{{QStringLiteral("tipoubicacion"), u.tipoUbicacion}};
        QSet<qint64> &suyos = propios[u.tipoUbicacion], &delContador = dados[u.tipoUbicacion];
        qint64 n = u.numUbicacion;
        if (n > 0 && propuestos) {
            n = Numbering::proposed(c, tabla, columna, alcance, n);
        } else if (n <= 0) {
            // Numbered as if each location were written in turn: after the
            // ones before it in this carta porte.
            n = Numbering::next(c, tabla, columna, alcance);
            if (n <= mayor.value(u.tipoUbicacion))
                n = Numbering::proposed(c, tabla, columna, alcance, mayor.value(u.tipoUbicacion) + 1);
        }
        while (delContador.contains(n) || (n != u.numUbicacion && suyos.contains(n)))
            n = Numbering::next(c, tabla, columna, alcance);
        (n == u.numUbicacion ? suyos : delContador).insert(n);
        mayor[u.tipoUbicacion] = std::max(mayor.value(u.tipoUbicacion), n);
        u.numUbicacion = int(n);
        u.idUbicacion = idUbicacionCP(u.tipoUbicacion == QLatin1String("Origen"), u.numUbicacion);
    }
}

}  // namespace qv::documents
