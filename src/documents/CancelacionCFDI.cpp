#include "documents/CancelacionCFDI.h"

#include "cfdi/ClientePAC.h"
#include "data/Tfunc.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <QRegularExpression>

std::function<bool(const QString &uuid)> CancelacionCFDI::FallaLibros;

namespace {

// Upper case without accents, blanks trimmed: the provider's texts vary.
QString normal(const QString &texto) {
    QString t = texto.trimmed().toUpper().normalized(QString::NormalizationForm_D);
    t.remove(QRegularExpression(QStringLiteral("\\p{Mn}")));
    return t;
}

}  // namespace

bool CancelacionCFDI::EsFalla(const QStringList &respuesta) {
    for (const QString &l : respuesta)
        if (l.startsWith(QLatin1String("code=")) && !l.mid(5).trimmed().isEmpty()) return true;
    return false;
}

bool CancelacionCFDI::Aceptada(const QString &code, const QString &message) {
    const QString m = normal(message);
    if (m == QLatin1String("CFDI CANCELADO") || m == QLatin1String("CFDI CANCELADO.")) return true;
    // The SAT's code of a document cancelled before, and its texts.
    if (code.trimmed() == QLatin1String("202")) return true;
    for (const char *t : {"PREVIAMENTE CANCELADO", "CANCELADO PREVIAMENTE", "YA FUE CANCELADO",
                          "YA SE ENCUENTRA CANCELADO", "YA ESTA CANCELADO"})
        if (m.contains(QLatin1String(t))) return true;
    return false;
}

QStringList CancelacionCFDI::Ajustes(const QString &rfc, const QString &userPass, const QString &userId,
                                     const QString &url, const QString &motivo, const QString &uuidSustituto) {
    return {QStringLiteral("emisorRFC=") + rfc.trimmed(), QStringLiteral("userPass=") + userPass.trimmed(),
            QStringLiteral("userId=") + userId.trimmed(), QStringLiteral("urlCancelado=") + url.trimmed(),
            QStringLiteral("motivo=") + motivo.trimmed(), QStringLiteral("uuidSustituto=") + uuidSustituto.trimmed()};
}

bool CancelacionCFDI::Hecho(int resultado, QString &porque) {
    if (resultado > 0) return true;
    porque = func->MensajeError;
    return false;
}

QString CancelacionCFDI::AvisoPendiente(const QString &porque) {
    return QStringLiteral("El CFDI quedó cancelado ante el SAT y pendiente de cancelar en la contabilidad: ") +
           porque.trimmed() +
           QStringLiteral(" Vuelva a cancelarlo para terminar; no se volverá a solicitar al proveedor.");
}

namespace {

// CanceladaAntes over a table of requests whose rows carry uuid, code,
// message and estado (the SAT status, when queried).
std::function<bool(const QString &)> registroEn(qv::db::Connection &c, const QString &sql) {
    return [&c, sql](const QString &uuid) {
        if (uuid.trimmed().isEmpty()) return false;
        qv::db::Query q(c, sql);
        q.bind(QStringLiteral("u"), uuid.trimmed());
        q.open();
        for (; !q.eof(); q.next()) {
            if (CancelacionCFDI::Aceptada(q.field(QStringLiteral("code")).asString(),
                                          q.field(QStringLiteral("message")).asString()) ||
                normal(q.field(QStringLiteral("estado")).asString()) == QLatin1String("CANCELADO"))
                return true;
        }
        return false;
    };
}

}  // namespace

std::function<bool(const QString &)> CancelacionCFDI::RegistroFacturas(qv::db::Connection &c) {
    return registroEn(c, QStringLiteral("SELECT code, message, estado FROM \"facturas cancelacion\" WHERE uuid = :u"));
}

std::function<bool(const QString &)> CancelacionCFDI::RegistroNotas(qv::db::Connection &c) {
    // A note's requests keep no SAT status.
    return registroEn(c,
                      QStringLiteral("SELECT code, message, '' AS estado FROM \"notas cancelacion\" WHERE uuid = :u"));
}

CancelacionCFDI::Resultado CancelacionCFDI::Ejecutar(const QString &uuid) {
    Respuesta.clear();
    ConsultoPAC = SoloLibros = false;
    ErrorRegistro.clear();
    ErrorLibros.clear();
    bool enSAT = false;  // the SAT holds it cancelled
    if (Proveedor) {
        if (CanceladaAntes && CanceladaAntes(uuid)) {
            SoloLibros = enSAT = true;
        } else {
            ConsultoPAC = true;
            Respuesta = Proveedor(uuid);
            const QString code = ValorDeLista(Respuesta, QStringLiteral("code"));
            const QString message = ValorDeLista(Respuesta, QStringLiteral("message"));
            enSAT = Aceptada(code, message);
            // A fault is the provider's refusal of the request: nothing to
            // record unless it says the document was cancelled before.
            if ((!EsFalla(Respuesta) || enSAT) && Registrar) Registrar(uuid, code, message, ErrorRegistro);
            if (!enSAT) return Resultado::Rechazada;
        }
    }
    bool hecho = false;
    if (FallaLibros && FallaLibros(uuid))
        ErrorLibros = QStringLiteral("Falla provocada en la cancelación.");
    else
        hecho = Libros && Libros(ErrorLibros);
    if (hecho) return Resultado::Cancelada;
    return enSAT ? Resultado::PendienteLibros : Resultado::Rechazada;
}
