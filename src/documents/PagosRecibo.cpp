#include "documents/PagosRecibo.h"

#include "platform/db/Query.h"

#include <QHash>

namespace qv::sales {

QString claveMonedaDocumento(const QString &tipoMoneda) {
    const QString t = tipoMoneda.trimmed().toUpper();
    if (t == QLatin1String("PESOS")) return QStringLiteral("MXN");
    if (t == QStringLiteral("DÓLARES") || t == QLatin1String("DOLARES")) return QStringLiteral("USD");
    return {};
}

std::vector<PagoRecibo> leePagosGuardados(db::Connection &c, int idRecibo) {
    std::vector<PagoRecibo> pagos;
    QHash<int, std::size_t> porId;
    {
        // The beneficiary's CLABE is the one of the firm's bank account the
        // payment went into.
        db::Query q(c, QStringLiteral("SELECT p.*, COALESCE(fp.bancarizado, 0) AS esbancarizado, "
                                      "COALESCE(bc.clabe, '') AS clabeben FROM vista_facturas_complpago p "
                                      "JOIN facturas f ON f.idfactura = p.idfactura "
                                      "LEFT JOIN \"cat formapago\" fp ON fp.idcatformapago = p.idcatformapago "
                                      "LEFT JOIN \"bancos cuentas\" bc ON bc.idcuentacontable = p.idbancoctaben "
                                      "AND bc.idempresa = f.idempresa "
                                      "WHERE p.idfactura = :f ORDER BY p.idfacturacomplpago"));
        q.bind(QStringLiteral("f"), idRecibo);
        const auto t = [&q](const char *campo) { return q.field(QString::fromLatin1(campo)).asString(); };
        for (q.open(); !q.eof(); q.next()) {
            PagoRecibo p;
            p.fecha = q.field(QStringLiteral("fechapago")).asDateTime();
            p.formaPago = t("cveformapago").trimmed();
            p.bancarizado = q.field(QStringLiteral("esbancarizado")).asInteger() != 0;
            p.tipoMoneda = t("tipomoneda");
            p.claveMoneda = t("cvemoneda").trimmed();
            p.tipoCambio = q.field(QStringLiteral("tipocambio")).asRate();
            p.monto = q.field(QStringLiteral("monto")).asCurrency();
            p.numOperacion = t("numoperacion").trimmed();
            p.rfcCtaOrdenante = t("rfcemisorctaord");
            p.ctaOrdenante = t("ctaordenante");
            p.rfcCtaBeneficiario = t("rfcemisorctaben");
            p.ctaBeneficiario = t("ctabeneficiario");
            p.clabeBeneficiario = t("clabeben");
            porId.insert(q.field(QStringLiteral("idfacturacomplpago")).asInteger(), pagos.size());
            pagos.push_back(p);
        }
    }
    if (pagos.empty()) return pagos;
    db::Query q(c, QStringLiteral("SELECT * FROM vista_facturas_complpago_doctorel WHERE idfactura = :f "
                                  "ORDER BY iddoctorel"));
    q.bind(QStringLiteral("f"), idRecibo);
    const auto t = [&q](const char *campo) { return q.field(QString::fromLatin1(campo)).asString(); };
    const auto m = [&q](const char *campo) { return q.field(QString::fromLatin1(campo)).asCurrency(); };
    for (q.open(); !q.eof(); q.next()) {
        const auto p = porId.constFind(q.field(QStringLiteral("idfacturacomplpago")).asInteger());
        if (p == porId.constEnd()) continue;
        DocumentoPagado d;
        d.idFactura = q.field(QStringLiteral("idfacturadr")).asInteger();
        d.idDocumento = t("iddocumento").trimmed();
        d.serie = t("serie").trimmed();
        d.folio = QString::number(q.field(QStringLiteral("numfactura")).asInt64());
        d.monedaDR = claveMonedaDocumento(t("tipomoneda"));
        d.tipoCambioDR = q.field(QStringLiteral("tipocambiodr")).asRate();
        d.metodoPagoDR = t("cvemetodopago").trimmed();
        d.numParcialidad = q.field(QStringLiteral("numparcialidad")).asInteger();
        d.saldoAnterior = m("impsaldoant");
        d.pagado = m("imppagado");
        d.saldoInsoluto = m("impsaldoinsoluto");
        pagos[*p].documentos.push_back(d);
    }
    return pagos;
}

}  // namespace qv::sales
