// The supplier payments of a workbook ("Cheques"): each row one cheque,
// transfer or debit-card payment of one supplier invoice through the
// payment window's save (GuardaPago with the invoice kind's posting).
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/Tqry.h"
#include "import/ImportacionDocumentos.h"
#include "payments/GuardaPago.h"
#include "payments/PagoFacturas.h"
#include "payments/PanelPago.h"
#include "platform/db/Query.h"
#include "platform/money/AmountText.h"

#include <QHash>

namespace qv::importacion {
namespace {

using qv::Currency;
using qv::payments::FilaFactura;
using qv::payments::Pago;

// The invoice kind of the payment window without its grid: the rows it pays
// are the import's, the checks and the posting the kind's own.
class PagoDeFacturas : public qv::payments::PanelPago {
public:
    explicit PagoDeFacturas(QVector<FilaFactura> filas) : filas_(std::move(filas)) {}
    QWidget *panel() override { return nullptr; }
    QWidget *primerControl() override { return nullptr; }
    Currency total() const override {
        Currency t;
        for (const FilaFactura &f : filas_) t += f.pagado;
        return t;
    }
    void limpia() override { filas_.clear(); }
    bool valida(Pago &p) override {
        return qv::payments::ValidaFacturas(p, filas_, [](int id) { return func->NomProveedorFactura(id); });
    }
    void contabiliza(Pago &p) override { qv::payments::ContabilizarFacturas(p, filas_); }

private:
    QVector<FilaFactura> filas_;
};

// The payment kind of a TIPO CHEQUE text, as the payment window names it;
// empty when the text names none.
QString tipoPago(const QString &texto) {
    const QString t = texto.toUpper();
    if (t == u"CHEQUE") return QStringLiteral("Cheque");
    if (t == u"TRANSFERENCIA") return QStringLiteral("Transferencia");
    if (t == u"TARJETA DE DÉBITO" || t == u"TARJETA") return QStringLiteral("Tarjeta de Débito");
    return {};
}

struct ProveedorPago {
    int id = 0, cuenta = 0;
};

// The supplier invoice a payment names, as the payment window's grid holds it.
struct FacturaPagada {
    int id = 0;
    QString numero;
    QDate fecha;
    Currency total, saldo, iva;
    QString subCtaIVA;
};

}  // namespace

// Two passes: every row's supplier (by number, RFC or beneficiary's name,
// a supplier of goods in pesos), its account and its invoice (by the
// invoice's folio) must be found and the invoice's balance must cover the
// amount before anything is written; then each row is one payment with its
// register row, its line and its movements.  In the save pass the first
// refused row ends the run; the payments before it stay.
FinImportacion ImportacionDocumentos::Cheques() {
    Tfunc &f = i_.f_;
    i_.preparaErrores({"CTA BANCO", "TIPO Y NÚMERO", "FECHA", "IMPORTE", "ERROR"}, {90, 90, 90, 90, 150});
    const auto t = [&](int c, int fila) { return i_.texto(c, fila); };
    const QString bienes = QStringLiteral("Bienes");
    const int idPesos = f.IDMonedaPorTipo(QStringLiteral("Pesos"));
    const int bancos = f.IDCuentaPorNomFijo(QStringLiteral("BANCOS"));
    const auto identidad = [&](int fila, const QDate &fecha, Currency importe) {
        return QStringList{t(1, fila), t(4, fila) + u' ' + t(5, fila), fecha.isValid() ? TextoFecha(fecha) : t(2, fila),
                           qv::conMascara(importe)};
    };
    QHash<QString, ProveedorPago> proveedores;
    const auto proveedor = [&](int fila) {
        const int numero = i_.entero(8, fila);
        const QString rfc = t(9, fila), nombre = t(7, fila);
        const QString llave = QStringLiteral("%1|%2|%3").arg(numero).arg(rfc, nombre);
        auto p = proveedores.constFind(llave);
        if (p != proveedores.constEnd()) return *p;
        ProveedorPago r;
        r.id = ProveedorBienes(numero, rfc, nombre, idPesos, r.cuenta);
        return *proveedores.insert(llave, r);
    };
    // Read afresh for each row: an earlier payment of the run changes its
    // balance.
    const auto factura = [&](int idProveedor, const QString &folio) {
        FacturaPagada r;
        qv::db::Query &q = qry->FacturasProvNumComp;
        q.close();
        q.bind(QStringLiteral("pIDProveedor"), idProveedor).bind(QStringLiteral("pNumFactura"), folio);
        q.open();
        if (!q.eof()) {
            r.id = q.field(QStringLiteral("idfactura")).asInteger();
            r.numero = q.field(QStringLiteral("numfaccomp")).asString().trimmed();
            r.fecha = q.field(QStringLiteral("fechafactura")).asDate();
            r.total = q.field(QStringLiteral("totalpagar")).asCurrency();
            r.saldo = q.field(QStringLiteral("saldoapagar")).asCurrency();
            r.iva = q.field(QStringLiteral("iva")).asCurrency();
        }
        q.close();
        return r;
    };
    const auto fechaDeFila = [&](int fila) { return Fecha(t(2, fila), i_.estado_.FechaAmericana, i_.sesion_.hoy); };

    // The check pass: every problem listed, nothing written.
    bool rechazado = false;
    for (int fila = 1; fila <= i_.archivo_->filas; ++fila) {
        if (i_.filaEnBlanco(fila)) continue;
        const QDate fecha = fechaDeFila(fila);
        Currency importe;
        const QString motivo = i_.revisaFila(fila, [&] {
            importe = qv::importeDeTexto(t(3, fila));
            const ProveedorPago p = proveedor(fila);
            if (!fecha.isValid()) return QStringLiteral("La fecha '%1' no es una fecha válida. ").arg(t(2, fila));
            if (p.id <= 0) return QStringLiteral("No se encontró al proveedor. ");
            if (p.cuenta <= 0) return QStringLiteral("No se encontró la cuenta del proveedor. ");
            const FacturaPagada fa = factura(p.id, t(10, fila));
            if (fa.id <= 0) return QStringLiteral("No se localizó la factura. Factura: ") + t(10, fila);
            if (fa.saldo < importe)
                return QStringLiteral("El saldo de la factura es menor a la cantidad del cheque. Factura: ") +
                       fa.numero;
            return QString();
        });
        if (motivo.isEmpty()) continue;
        rechazado = true;
        i_.estado_.HayErrores = true;
        i_.errores_->agrega(identidad(fila, fecha, importe) << motivo);
    }
    if (rechazado) return FinImportacion::Detenida;

    const qv::payments::CuentasPago cuentas = qv::payments::CuentasPago::Busca();
    QHash<QString, int> cuentasBanco;
    // Each supplier's RFC, kept on its cheques as the payment window keeps
    // it, and its entry in the RFC catalogue the movements name.
    struct RFCProveedor {
        int id = 0;
        QString rfc;
    };
    QHash<int, RFCProveedor> rfcs;
    qv::db::Query rfcProveedor(i_.c_, QStringLiteral("SELECT rfc FROM proveedores WHERE idproveedor = :p AND "
                                                     "idempresa = :e"));
    qv::db::Query numeroTomado(i_.c_, QStringLiteral("SELECT COUNT(*) AS n FROM cheques WHERE idbancocuenta = :b AND "
                                                     "numcheque = :n AND tipocheque = :t AND idempresa = :e"));
    QString tipoAnterior;
    return i_.corre(false, [&](int fila, QStringList &ident, QString &mensaje) {
        const QDate fecha = fechaDeFila(fila);
        const Currency importe = qv::importeDeTexto(t(3, fila));
        ident = identidad(fila, fecha, importe);
        const auto detiene = [&](const QString &texto) {
            mensaje = texto;
            return Paso::Detiene;
        };
        const QString nomBanco = t(1, fila);
        auto b = cuentasBanco.constFind(nomBanco);
        if (b == cuentasBanco.constEnd())
            b = cuentasBanco.insert(nomBanco, bancos > 0 ? std::max(0, f.IDSubCuentaPorNombre(bancos, nomBanco)) : 0);
        const int idBanco = *b;
        if (idBanco < 1) return detiene(QStringLiteral("No se encontró la cuenta de banco. "));
        if (importe <= Currency()) return detiene(QStringLiteral("El total del cheque debe ser mayor a 0 (cero). "));
        const ProveedorPago pr = proveedor(fila);
        if (pr.id <= 0) return detiene(QStringLiteral("No se encontró al proveedor. "));
        auto r = rfcs.constFind(pr.id);
        if (r == rfcs.constEnd()) {
            RFCProveedor nuevo;
            rfcProveedor.bind(QStringLiteral("p"), pr.id).bind(QStringLiteral("e"), i_.sesion_.idEmpresa);
            rfcProveedor.open();
            if (!rfcProveedor.eof()) nuevo.rfc = rfcProveedor.field(QStringLiteral("rfc")).asString().trimmed();
            rfcProveedor.close();
            nuevo.id = f.BuscaOAltaRFCProveedor(pr.id);
            r = rfcs.insert(pr.id, nuevo);
        }
        if (pr.cuenta <= 0) return detiene(QStringLiteral("No se encontró la cuenta del proveedor. "));
        FacturaPagada fa = factura(pr.id, t(10, fila));
        if (fa.id <= 0) return detiene(QStringLiteral("No se localizó la factura. Factura: ") + t(10, fila));
        if (qv::payments::fechaPosterior(fa.fecha, fecha))
            return detiene(QStringLiteral("La fecha de la factura es mayor a la del cheque. Factura: ") + fa.numero);
        const QString beneficiario = t(7, fila);
        if (beneficiario.isEmpty() || beneficiario == u"[Seleccione]")
            return detiene(QStringLiteral("Falta el nombre del beneficiario. "));
        QString tipo = tipoPago(t(4, fila));
        if (tipo.isEmpty()) tipo = tipoAnterior;
        if (tipo.isEmpty())
            return detiene(QStringLiteral("El tipo de pago '%1' no es CHEQUE, TRANSFERENCIA ni TARJETA DE DÉBITO. ")
                               .arg(t(4, fila)));
        tipoAnterior = tipo;
        const int numero = i_.entero(5, fila);
        numeroTomado.bind(QStringLiteral("b"), idBanco)
            .bind(QStringLiteral("n"), numero)
            .bind(QStringLiteral("t"), tipo)
            .bind(QStringLiteral("e"), i_.sesion_.idEmpresa);
        numeroTomado.open();
        const bool tomado = numeroTomado.field(QStringLiteral("n")).asInt64() > 0;
        numeroTomado.close();
        if (tomado)
            return detiene(
                QStringLiteral("El número %1 ya está registrado en la cuenta de banco %2. ").arg(numero).arg(nomBanco));
        // The invoice's IVA account, as the payment window's grid keeps it.
        qv::db::Query &c = qry->CuentaIVADoc;
        c.close();
        c.bind(QStringLiteral("pIDDocumento"), fa.id)
            .bind(QStringLiteral("pNomDocumento"), QStringLiteral("Fac"))
            .bind(QStringLiteral("pNomCtaMayorFijo"), QStringLiteral("IVA POR RECUPERAR"));
        c.open();
        if (!c.eof()) fa.subCtaIVA = c.field(QStringLiteral("nomcuentafijo")).asString();
        c.close();

        Pago p;
        p.Cuentas = cuentas;
        p.IDBancoCuenta = idBanco;
        p.IDMonedaBanco = idPesos;
        p.TipoMonedaBanco = QStringLiteral("Pesos");
        p.TipoCheque = tipo;
        p.NumCheque = numero;
        p.NumTarjeta = i_.entero(6, fila);
        p.FechaCaptura = p.FechaCheque = fecha.startOfDay();
        p.Ejercicio = fecha.year();
        p.Mes = fecha.month();
        p.Mes2Texto = QString::number(fecha.month());
        p.ImporteCheque = importe;
        p.IDProveedor = pr.id;
        p.IDCtaProveedor = pr.cuenta;
        p.IDRFC = r->id;
        p.RFC = r->rfc;
        p.TipoProducto = bienes;
        if (!f.ValidaPeriodoAbierto(p.Ejercicio, p.Mes)) return detiene(f.MensajeError);
        FilaFactura ff;
        ff.fecha = fa.fecha;
        ff.numero = fa.numero;
        ff.total = fa.total;
        ff.saldo = fa.saldo;
        ff.pagado = importe;
        ff.idFactura = fa.id;
        ff.subCtaIVA = fa.subCtaIVA;
        ff.ivaFactura = fa.iva;
        ff.idProveedor = pr.id;
        ff.idCtaProveedor = pr.cuenta;
        ff.idRFC = r->id;
        PagoDeFacturas facturas({ff});
        if (!facturas.valida(p))
            return detiene(p.Errores.isEmpty() ? QStringLiteral("Hay errores en la captura de facturas. ") : p.Errores);
        p.Beneficiario = beneficiario;
        qv::payments::GuardaPago g;
        if (g.Guarda(p, {&facturas})) return Paso::Registrada;
        QString texto = p.Avisos.join(u' ');
        if (!texto.isEmpty() && !p.Errores.isEmpty()) texto += u' ';
        return detiene(texto + p.Errores);
    });
}

}  // namespace qv::importacion
