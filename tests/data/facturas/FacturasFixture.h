/*
 * Gives invoice tests a database with known rows and builders for headers, lines, payments and
 * credit notes. SetUp starts the data modules and reads the ids of the customer, supplier and
 * currency, which the builders then copy into the records they return. The builders only fill
 * structures; the exceptions are notaDeCredito, facturaElec and the functions from
 * escriturasDeLinea, which write through the wrappers. A header must be saved first, because
 * lines, payments and notes need the id that its save returns.
 */
#pragma once

#include "data/Tqry.h"
#include "data/Tstp.h"
#include "tests/data/TfuncFixture.h"

#include <functional>
#include <vector>

namespace qv::test {

// Amounts are passed as text, so a test writes 50.01 as the digits it means and not as a floating
// literal.
inline Currency money(const char *text) {
    return Currency::fromString(QString::fromLatin1(text));
}

// Shared by headers, lines and registers, so derived dates are fixed too: 30 days of credit from
// here end on 2024-06-19.
inline const QDateTime FechaFactura(QDate(2024, 5, 20), QTime(10, 30));

// A demo firm with the data modules the invoice wrappers use, a customer
// and a supplier of company 1, and small builders of documents.
class Facturas : public TfuncDb {
protected:
    // The base may skip the test, and the return then keeps the queries below from running. The
    // currency is read last because its query needs the customer's id.
    void SetUp() override {
        TfuncDb::SetUp();
        if (IsSkipped()) return;
        stp_ = std::make_unique<Tstp>();
        stp = stp_.get();
        qry_ = std::make_unique<Tqry>();
        qry = qry_.get();
        cliente = int(uno("SELECT idcliente FROM clientes WHERE idempresa = 1 AND numcliente = 2"));
        proveedor = int(uno("SELECT MIN(idproveedor) FROM proveedores WHERE idempresa = 1"));
        moneda = int(uno("SELECT idmoneda FROM clientes WHERE idcliente = :c", {{"c", cliente}}));
    }
    // Runs after a skipped SetUp as well, where the resets act on empty pointers. The plain
    // pointers are cleared before their objects are destroyed, so none is left dangling, and the
    // base is torn down last.
    void TearDown() override {
        qry = nullptr;
        stp = nullptr;
        qry_.reset();
        stp_.reset();
        TfuncDb::TearDown();
    }
    // Reads the first column of the first row. No row and a null both give 0, so an expected 0
    // does not prove that a row exists.
    qint64 uno(const QString &sql, std::initializer_list<std::pair<const char *, QVariant>> values = {}) {
        db::Query q(business(), sql);
        for (const auto &[n, v] : values) q.bind(QString::fromLatin1(n), v);
        q.open();
        return q.eof() || q.field(q.fieldNames().first()).isNull() ? 0 : q.field(q.fieldNames().first()).asInt64();
    }
    // Like uno but for text: no row gives an empty string, so an expected empty text does not
    // prove the row is there.
    QString texto(const QString &sql, std::initializer_list<std::pair<const char *, QVariant>> values = {}) {
        db::Query q(business(), sql);
        for (const auto &[n, v] : values) q.bind(QString::fromLatin1(n), v);
        q.open();
        return q.eof() ? QString() : q.field(q.fieldNames().first()).asString();
    }
    // Counts the whole table, not one invoice's rows. The quotes let names with a space through,
    // such as facturas detalles.
    qint64 filas(const char *tabla) {
        return uno(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(QString::fromLatin1(tabla)));
    }

    // A customer invoice of 100 + 16 % IVA = 116.00 unless told.
    Tfunc::FacturaMaestro maestro(qint64 numero, const char *serie = "T", const char *total = "116") {
        Tfunc::FacturaMaestro f;
        f.idEmpresa = 1;
        f.idSucursal = 1;
        f.idCliente = cliente;
        f.tipoPago = QStringLiteral("CRÉDITO");
        f.tipoFactura = QStringLiteral("Cliente");
        f.numFactura = numero;
        f.idMoneda = moneda;
        f.idMonedaPago = moneda;
        f.fechaFactura = FechaFactura;
        f.diasCondPago = money("30");
        f.porcIVA = money("16");
        f.importe = money("100");
        f.subtotal = money("100");
        f.iva = money("16");
        // Only these two totals follow the argument; the amount, subtotal, tax and the total in
        // words stay those of 116.
        f.subtotalAntRet = money(total);
        f.totalPagar = money(total);
        f.totalPagarLetra = QStringLiteral("CIENTO DIECISEIS PESOS 00/100 M.N.");
        f.clasificacionFac = QStringLiteral("Bienes");
        f.serie = QString::fromLatin1(serie);
        f.tipoComprobante = QStringLiteral("ingreso");
        f.esElectronica = true;
        f.version = QStringLiteral("4.0");
        return f;
    }
    // Builds one unit at the given price with 16 % tax: "60" gives 9.60 of tax and a total of
    // 69.60.
    Tfunc::FacturaDetalle linea(int idFactura, const char *subtotal = "50") {
        Tfunc::FacturaDetalle d;
        d.idFactura = idFactura;
        d.descripcion = QStringLiteral("Concepto");
        d.precioUnitario = qv::Rate::fromCurrency(money(subtotal));
        d.cantidad = money("1");
        d.importe = money(subtotal);
        d.subtotal = money(subtotal);
        d.porcentajeIVA = money("16");
        // Multiplying before dividing matters, since 16 / 100 on its own is 0 in integers.
        d.iva = Currency::fromRaw(money(subtotal).raw() * 16 / 100);
        d.totalPagar = d.subtotal + d.iva;
        d.fechaRegistro = FechaFactura;
        d.usuario = QStringLiteral("prueba");
        d.idCuentaContable = 1;
        return d;
    }
    // The caller states the balance before the payment; nothing is read from the database. 116
    // less 50.01 leaves 65.99 and "Pendiente de pago", while 65.99 less 65.99 leaves zero and
    // "Pagado". An overpayment is not cut off, so tests can send one to be refused.
    Tfunc::FacturaRegistro pago(int idFactura, const char *cantidad, const char *anterior) {
        Tfunc::FacturaRegistro r;
        r.idFactura = idFactura;
        r.fechaRegistro = FechaFactura.addDays(5);
        r.cantidadPagada = money(cantidad);
        r.saldoAnterior = money(anterior);
        r.saldoNuevo = r.saldoAnterior - r.cantidadPagada;
        r.saldoaPagar = r.saldoNuevo;
        r.estadoRegistro = r.saldoNuevo.isZero() ? QStringLiteral("Pagado") : QStringLiteral("Pendiente de pago");
        r.formaPago = QStringLiteral("Ficha");
        return r;
    }
    // A credit note of 11.60 of `idCliente` applied to the invoice, with its
    // line and the invoice's register row.
    void notaDeCredito(int idFactura, int idCliente, qint64 numNota, const QDate &dia) {
        Tfunc::Nota n;
        n.idEmpresa = n.idSucursal = 1;
        n.idCliente = idCliente;
        n.numNota = numNota;
        n.tipoNota = QStringLiteral("Crédito");
        n.tipoFactura = QStringLiteral("Cliente");
        n.fecha = QDateTime(dia, QTime(9, 0));
        n.subtotal = money("10");
        n.iva = money("1.60");
        n.totalPagar = money("11.60");
        n.idMoneda = moneda;
        n.serie = QStringLiteral("NC");
        // The note goes first because its id links both the line and the register row. A failed
        // ASSERT leaves only this helper, and the calling test goes on.
        const int id = f().AltaNota(n);
        ASSERT_GT(id, 0) << f().MensajeError.toStdString();
        Tfunc::NotaDetalle d;
        d.idNota = id;
        d.idFactura = idFactura;
        d.totalFactura = money("116");
        d.subtotal = money("10");
        d.iva = money("1.60");
        d.totalPagar = money("11.60");
        d.descripcion = QStringLiteral("Descuento");
        d.cantidad = money("1");
        ASSERT_GT(f().AltaNotaDetalle(d), 0) << f().MensajeError.toStdString();
        // The previous balance is fixed at 116, so the invoice must still owe its full default
        // total; 104.40 remains afterwards.
        Tfunc::FacturaRegistro r = pago(idFactura, "11.60", "116");
        r.formaPago = QStringLiteral("Nota");
        r.idNota = id;
        r.fechaRegistro = QDateTime(dia, QTime(12, 0));
        ASSERT_GT(f().AltaFacturaRegistro(r), 0) << f().MensajeError.toStdString();
    }
    // Returns the wrapper's result unchecked, an id or a refusal code, so the caller must test it.
    // The customer's name is set here so that it can be told apart from the one in clientes.
    int facturaElec(qint64 numero, const char *serie = "T", const char *total = "116") {
        Tfunc::FacturaMaestro m = maestro(numero, serie, total);
        m.nomCliente = QStringLiteral("CLIENTE DEL CFDI");
        m.rfcCliente = QStringLiteral("XEXX010101000");
        return f().AltaFacturaMaestroElec(m);
    }

    // The three writes of an invoice line: the single line (supplier
    // invoices, express purchases, waybills), the electronic line and the
    // electronic invoice's batch of lines.
    struct EscrituraLinea {
        const char *nombre;
        // True when the wrapper returned a positive value, whether that is a line's id or a
        // batch's count.
        std::function<bool(const Tfunc::FacturaDetalle &)> escribe;
    };
    // The functions capture this fixture and must not outlive it.
    std::vector<EscrituraLinea> escriturasDeLinea() {
        return {
            {"AltaFacturaDetalle", [this](const Tfunc::FacturaDetalle &d) { return f().AltaFacturaDetalle(d) > 0; }},
            {"AltaFacturaDetalleElec",
             [this](const Tfunc::FacturaDetalle &d) { return f().AltaFacturaDetalleElec(d) > 0; }},
            {"AltaFacturaDetallesElec",
             [this](const Tfunc::FacturaDetalle &d) {
                 std::vector<Tfunc::LineaFacturaElec> lineas(1);
                 lineas[0].detalle = d;
                 std::vector<Tfunc::IdsLineaFactura> ids;
                 return f().AltaFacturaDetallesElec(d.idFactura, lineas, ids) > 0;
             }},
        };
    }

    // Stay 0 until SetUp has read them, and also when its query finds no row.
    int cliente = 0, proveedor = 0, moneda = 0;
    // These own the objects that stp and qry point to between SetUp and TearDown.
    std::unique_ptr<Tstp> stp_;
    std::unique_ptr<Tqry> qry_;
};

}  // namespace qv::test
