#include "sales/express/LectorVentaCFDI.h"

#include "data/Tfunc.h"
#include "documents/GuardadoFactura.h"
#include "documents/LectorGastoCFDI.h"
#include "platform/db/Numbering.h"
#include "platform/db/Query.h"

#include <QFile>

#include <algorithm>

// Names of the sales documents' library used here.
using namespace qv::documents;

namespace qv::sales {

namespace {

// The digits of a folio, the first ten of them ("A-00123" is 123); 0 when
// it has none.
qint64 numeroDeFolio(const QString &folio) {
    QString digitos;
    for (QChar c : folio)
        if (c >= u'0' && c <= u'9') digitos += c;
    bool ok = false;
    const qint64 n = digitos.left(10).toLongLong(&ok);
    return ok ? n : 0;
}

}  // namespace

LectorVentaCFDI::Resultado LectorVentaCFDI::Lee(const QString &archivo, const QString &rfcEmpresa, int idEmpresa,
                                                VentaCFDI &venta) {
    Mensaje.clear();
    venta = VentaCFDI();
    QFile f(archivo);
    if (!f.open(QIODevice::ReadOnly)) return Ignorada;
    GastoCFDI g;
    // Read without a company: the issuer of a sale is the company itself.
    if (LectorGastoCFDI::LeerBytes(f.readAll(), QString(), g) != LectorGastoCFDI::Leido) return Ignorada;
    if (g.Version != cfdi33 && g.Version != cfdi40) return Ignorada;

    VentaCFDI v;
    v.serie = g.Serie;
    v.folio = g.Folio;
    if (!g.Folio.trimmed().isEmpty()) {
        v.numFactura = numeroDeFolio(g.Folio);
    } else {
        // The company's next customer invoice number, shown (not taken): the
        // save asks for it again inside its write.  A number given before in
        // this window is not given again.  It is given before the checks: a
        // refused document uses it up.
        qint64 n = db::Numbering::shown(func->Conexion(), QStringLiteral("facturas"), QStringLiteral("numfactura"),
                                        ambitoFacturaCliente(idEmpresa, v.serie, false));
        if (!numerosDados_.isEmpty() && numerosDados_.last() >= n) n = numerosDados_.last() + 1;
        numerosDados_ << n;
        v.numFactura = n;
        v.numeroPropuesto = true;
    }
    v.numFacturaTexto = v.serie + QString::number(v.numFactura);

    const QString empresa = rfcEmpresa.trimmed();
    v.rfcEmisor = g.RFCEmisor.trimmed();
    if (v.rfcEmisor != empresa) {
        // The engine's reading keeps the issuer's name apart from its RFC.
        Mensaje = QStringLiteral("Este documento no pertenece a esta empresa, es de ") + g.NomEmisor +
                  QStringLiteral(". Seleccione otro documento. ");
        return Rechazada;
    }
    v.nomEmisor = g.NomEmisor;
    v.uuid = g.UUID.trimmed();
    if (func->IDFacturaPorUUID(QStringLiteral("Cliente"), v.uuid) >= 1) {
        Mensaje = QStringLiteral("Ya se encuenta registrado el documento con ese UUID");
        return Rechazada;
    }
    v.fecha = QDate::fromString(g.Fecha.left(10), QStringLiteral("yyyy-MM-dd"));
    v.subtotal = g.Subtotal;
    v.tipoMoneda = g.Moneda;
    v.tipoCambio = g.TipoCambio;
    v.total = g.Total;
    v.rfcReceptor = g.RFCReceptor.trimmed();
    if (v.rfcReceptor == empresa) {
        Mensaje = QStringLiteral("El emisor de esta factura, es usted mismo RFC: ") + empresa +
                  QStringLiteral(". Seleccione otro documento. ");
        return Rechazada;
    }
    // The customer of this company with that RFC (another company's
    // customer is not this sale's).
    db::Query q(func->Conexion(), QStringLiteral("SELECT idcliente, numcliente, nomcliente, idcuentacontable, idrfc "
                                                 "FROM clientes WHERE TRIM(rfc) = :r AND idempresa = :e "
                                                 "ORDER BY idcliente LIMIT 1"));
    q.bind(QStringLiteral("r"), v.rfcReceptor).bind(QStringLiteral("e"), idEmpresa);
    q.open();
    if (!q.eof()) {
        v.idCliente = q.field(QStringLiteral("idcliente")).asInteger();
        v.numCliente = q.field(QStringLiteral("numcliente")).asInteger();
        v.nomCliente = q.field(QStringLiteral("nomcliente")).asString();
        v.idCuenta = q.field(QStringLiteral("idcuentacontable")).isNull()
                         ? 0
                         : q.field(QStringLiteral("idcuentacontable")).asInteger();
        v.idRFC = q.field(QStringLiteral("idrfc")).isNull() ? 0 : q.field(QStringLiteral("idrfc")).asInteger();
    }
    q.close();

    v.descuento = g.Descuento;
    // Only IVA at 16 % and at 0 % counts; the rate is 16 when there is IVA at 16 %.
    v.iva = g.IVA0 + g.IVA16;
    v.porcIVA = g.IVA16 > Currency() && !(g.IVA0 > Currency()) ? Currency(16) : Currency();
    v.retIVA = g.IVARetenido;
    v.retISR = g.ISRRetenido;
    v.ieps = g.IEPS;
    v.porcIEPS = g.PorcIEPS;
    v.base16 = g.Base16;
    if (v.base16.isZero() && g.IVA16 > Currency())
        v.base16 = func->Redondea2Decimales(g.IVA16 * Currency(100) / Currency(16));
    v.baseNo16 = v.subtotal - v.descuento - v.base16;
    venta = v;
    return Leida;
}

}  // namespace qv::sales
