/*
 * Gives the SAT windows their provider settings, their calls to the provider and some text
 * conversions. cargaDatosPAC reads the settings from the database. The status and pending-request
 * calls run through sinExcepcion, which turns an exception into an answer of the usual "key=value"
 * lines, so callers handle a failure as they would a reply.
 */
#include "sat/ServiciosSAT.h"

#include "cfdi/CFDError.h"
#include "cfdi/ClientePAC.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/db/Query.h"
#include "platform/money/AmountText.h"
#include "platform/net/HttpClient.h"
#include "platform/ui/AlSalir.h"
#include "platform/ui/Dialogs.h"

#include <QEvent>
#include <QLineEdit>

namespace qv::servicios {

DatosPAC cargaDatosPAC(int idEmpresa) {
    DatosPAC d;
    qv::db::Connection &cnn = dbmAdministrativo->cnnAdministrativo;
    {
        qv::db::Query q(cnn,
                        QStringLiteral("SELECT rfcempresa FROM vista_empresas_datos_completos WHERE idempresa = :e"));
        q.bind(QStringLiteral("e"), idEmpresa);
        q.open();
        if (!q.eof()) d.rfcEmpresa = q.field(QStringLiteral("rfcempresa")).asString().trimmed();
    }
    qv::db::Query q(cnn, QStringLiteral("SELECT idempresafolio, nompac, userid, userpass, urltimbrado "
                                        "FROM vista_empresas_folios WHERE idempresa = :e AND nomcomprobante = :c "
                                        "AND activo = 1 ORDER BY idempresafolio"));
    q.bind(QStringLiteral("e"), idEmpresa);
    q.bind(QStringLiteral("c"), QStringLiteral("Factura CFD"));
    q.open();
    if (!q.eof()) {
        d.idEmpresaFolio = q.field(QStringLiteral("idempresafolio")).asInteger();
        d.nomPAC = q.field(QStringLiteral("nompac")).asString();
        d.userId = q.field(QStringLiteral("userid")).asString();
        d.userPass = Tfunc::ClaveGuardada(q.field(QStringLiteral("userpass")).asString());
        d.url = q.field(QStringLiteral("urltimbrado")).asString();
    }
    // Covers both a row with a blank provider name and no active row at all; in the second case
    // the other settings keep their defaults, an id of 0 and empty texts.
    if (d.nomPAC.trimmed().isEmpty()) d.nomPAC = QStringLiteral("FEL");
    return d;
}

namespace {

// Runs the call and, if it throws, builds a two-line answer instead: a timeout in the status query
// would give "http_code=0000" and "estado=" followed by the error's text. The specific errors are
// caught ahead of std::exception to keep their own text.
template <class Llamada>
QStringList sinExcepcion(Llamada llamada, const QString &campoMensaje, const QString &lineaCodigo) {
    QString falla;
    try {
        return llamada();
    } catch (const ECFDError &e) {
        falla = e.text();
    } catch (const qv::net::NetError &e) {
        falla = e.text();
    } catch (const std::exception &e) {
        falla = QString::fromLocal8Bit(e.what());
    }
    return {lineaCodigo, campoMensaje + QLatin1Char('=') + falla};
}

}  // namespace

QStringList cancelaEnPAC(const QString &uuid, const QStringList &configuracion) {
    return CancelarCFDISinFalla(uuid, configuracion);
}

QStringList consultaEstatusEnPAC(const QString &uuid, const QStringList &configuracion) {
    return sinExcepcion([&] { return ConsultarEstatusCFDI(uuid, configuracion); }, QStringLiteral("estado"),
                        QStringLiteral("http_code=0000"));
}

QStringList peticionesPendientesEnPAC(const QStringList &configuracion) {
    return sinExcepcion([&] { return PeticionesPendientesReceptor(configuracion); }, QStringLiteral("estado"),
                        QStringLiteral("CodEstatus=0000"));
}

QString formatoImporte(qv::Currency monto) {
    QString t = qv::roundedDecimalText((long double)monto.raw() / qv::Currency::Scale, 2);
    const bool negativo = t.startsWith(QLatin1Char('-'));
    // The sign is taken off before grouping; otherwise "-123.45" would become "-,123.45".
    if (negativo) t.remove(0, 1);
    // Walks left from the decimal point in steps of three: in "1234567.80" the point is at 7, so
    // commas go in at 4 and then 1, giving "1,234,567.80". The loop stops before 0, so "123.45"
    // gets no leading comma.
    for (int i = int(t.indexOf(QLatin1Char('.'))) - 3; i > 0; i -= 3) t.insert(i, QLatin1Char(','));
    return negativo ? QLatin1Char('-') + t : t;
}

bool enteroDeEdit(QLineEdit *edit, int &valor) {
    const QString t = edit->text().trimmed();
    if (t.isEmpty()) {
        valor = 0;
        return true;
    }
    bool ok = false;
    // toInt stores 0 when it fails, so the caller's variable loses its former value even when the
    // result is false. A number too large for an int fails as well.
    valor = t.toInt(&ok);
    if (ok) return true;
    qv::ui::message(QStringLiteral("'%1' no es un valor entero válido").arg(t), qv::ui::Icon::Error);
    edit->setFocus();
    return false;
}

void alSalir(QWidget *widget, std::function<void()> handler) {
    // The full qualification matters: an unqualified name would call this same function again.
    qv::ui::alSalir(widget, std::move(handler));
}

QString cuerpoPem(const QByteArray &pem) {
    QString cuerpo;
    // Trimming also removes the carriage return that lines ending in CR LF keep after the split.
    for (const QByteArray &l : pem.split('\n'))
        if (!l.startsWith("-----")) cuerpo += QString::fromLatin1(l.trimmed());
    return cuerpo;
}

}  // namespace qv::servicios
