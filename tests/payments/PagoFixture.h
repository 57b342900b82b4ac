/*
 * Looks up the accounts a supplier payment posts to, saves invoices, builds cheque headers in
 * memory and reads balances and ledger sums back from the database. A test calls factura first,
 * which also leaves the supplier's ids in the fixture, then copies them into the rows of a
 * PanelFilas, validates those against a cheque and hands both to GuardaPago. The panel has no
 * widgets, so a save runs without a window. The global qry and the settings in dbm() are shared
 * state that SetUp fills beforehand.
 */
#pragma once

// The demo firm with three pending invoices of its supplier of goods
// (INDISTRIA ILUMINADORA DE ALMACENES, pesos) registered through the
// supplier-invoice save, and a payment header on the demo bank account.
#include "data/Tqry.h"
#include "payments/GuardaPago.h"
#include "payments/PagoFacturas.h"
#include "payments/PanelPago.h"
#include "platform/db/Query.h"
#include "purchases/GuardaFacturaProveedor.h"
#include "tests/data/TfuncFixture.h"
#include "tests/purchases/FacturaPrueba.h"

namespace qv::test {

inline qv::Currency pesos(const char *t) {
    return qv::Currency::fromString(QString::fromLatin1(t));
}

class PagoDb : public TfuncDb {
protected:
    void SetUp() override {
        TfuncDb::SetUp();
        // A skip in the base SetUp returns only from that function, so it has to be checked again
        // here before the lookups.
        if (IsSkipped()) return;
        qry_ = std::make_unique<Tqry>();
        qry = qry_.get();
        dbm().TipoPersona = QStringLiteral("Moral");
        dbm().RazonSocial = QStringLiteral("ESCUELA KEMPER URGATE");
        dbm().NomRepPolCheque = QStringLiteral("PolizaCheque");
        dbm().NomRepPolChGde = QStringLiteral("PolizaChequeGrande");
        banco = int(uno(
            QStringLiteral("SELECT idcuentacontable FROM \"bancos cuentas\" WHERE idempresa = 1 AND numbanco = 1")));
        gasto =
            int(uno(QStringLiteral("SELECT idcuentacontable FROM \"catalogo cuentas contables\" WHERE idempresa = 1 "
                                   "AND numcuentacontable = '601.1'")));
        // Two steps, because both IVA accounts have a subaccount "16": the parent is found by its
        // fixed name, then the subaccount under it.
        iva16 = f().IDSubCuentaPorNomFijo(f().IDCuentaPorNomFijo(QStringLiteral("IVA POR RECUPERAR")),
                                          QStringLiteral("16"));
        ivaRec16 =
            f().IDSubCuentaPorNomFijo(f().IDCuentaPorNomFijo(QStringLiteral("IVA RECUPERADO")), QStringLiteral("16"));
        // A zero id must stop the test here: movido reads account 0 as every account, so a missing
        // one would give a wrong sum instead of an error.
        ASSERT_GT(banco, 0);
        ASSERT_GT(gasto, 0);
        ASSERT_GT(iva16, 0);
        ASSERT_GT(ivaRec16, 0);
    }
    void TearDown() override {
        // The global is cleared before its owner frees the object, so it never dangles. After a
        // skipped SetUp both steps do nothing.
        qry = nullptr;
        qry_.reset();
        TfuncDb::TearDown();
    }
    // A pending invoice of the supplier of goods: subtotal, IVA 16 %, total.
    int factura(qint64 numero, const char *subtotal, const char *iva, const char *total) {
        FacturaProveedor fa = facturaPrueba(business(), QStringLiteral("IIA040805DZ4"), numero);
        fa.lineas << lineaHonorarios(gasto, iva16, subtotal, iva, total);
        GuardaFacturaProveedor g;
        // Guarda runs only if Revisa gives no message. ADD_FAILURE is used because ASSERT macros
        // cannot return from a function with a result; the caller checks for 0.
        if (!g.Revisa(fa).mensaje.isEmpty() || !g.Guarda(fa)) {
            ADD_FAILURE() << g.Mensaje.toStdString();
            return 0;
        }
        // Overwritten by each successful call, and 0 until the first.
        idProveedor = fa.idProveedor;
        idCtaProveedor = fa.idCtaProveedor;
        return g.IDFactura;
    }
    qv::Currency saldo(int idFactura) {
        qv::db::Query q(business(), QStringLiteral("SELECT saldoapagar FROM vista_facturas_datos_principales WHERE "
                                                   "idfactura = :i"));
        q.bind(QStringLiteral("i"), idFactura);
        q.open();
        return q.field(QStringLiteral("saldoapagar")).asCurrency();
    }
    QString estado(int idFactura) {
        qv::db::Query q(business(), QStringLiteral("SELECT estadoregistro FROM vista_facturas_datos_principales WHERE "
                                                   "idfactura = :i"));
        q.bind(QStringLiteral("i"), idFactura);
        q.open();
        return q.field(QStringLiteral("estadoregistro")).asString();
    }
    // A cheque of the demo bank account on 20/06/2024.
    qv::payments::Pago cheque(int numero, const char *importe) {
        qv::payments::Pago p;
        p.IDBancoCuenta = banco;
        p.TipoMonedaBanco = QStringLiteral("Pesos");
        p.TipoCheque = QStringLiteral("Cheque");
        p.NumCheque = numero;
        // Ejercicio and Mes below repeat this date by hand, so change the three together.
        p.FechaCaptura = p.FechaCheque = QDate(2024, 6, 20).startOfDay();
        p.Ejercicio = 2024;
        p.Mes = 6;
        p.ImporteCheque = pesos(importe);
        p.Beneficiario = QStringLiteral("INDISTRIA ILUMINADORA DE ALMACENES");
        p.Cuentas = qv::payments::CuentasPago::Busca();
        return p;
    }
    // The sum of a payment's ledger lines of one movement type, on one
    // account (0: on every account).
    qv::Currency movido(int idCheque, const char *tipo, int idCuenta) {
        // Selects by the referenced cheque, so lines filed under an invoice's own document count
        // too. With no lines the sum is 0.
        qv::db::Query q(business(), QStringLiteral("SELECT COALESCE(SUM(importe), 0) AS s FROM contabilidad WHERE "
                                                   "documentoref = 'CH' AND iddocumentoref = :c AND tipomovimiento = "
                                                   ":t AND (:k = 0 OR idcuentacontable = :k)"));
        q.bind(QStringLiteral("c"), idCheque);
        q.bind(QStringLiteral("t"), QString::fromLatin1(tipo));
        q.bind(QStringLiteral("k"), idCuenta);
        q.open();
        return q.field(QStringLiteral("s")).asCurrency();
    }
    // Everything a payment writes.
    qint64 escritos() {
        // Counts rows only, so a row updated in place does not change the result.
        return uno(QStringLiteral(
            "SELECT (SELECT COUNT(*) FROM cheques) + (SELECT COUNT(*) FROM \"cheques detalles\") + (SELECT COUNT(*) "
            "FROM contabilidad) + (SELECT COUNT(*) FROM \"facturas registro\") + (SELECT COUNT(*) FROM gastos)"));
    }

    std::unique_ptr<Tqry> qry_;
    int banco = 0, gasto = 0, iva16 = 0, ivaRec16 = 0, idProveedor = 0, idCtaProveedor = 0;
};

// A supplier-invoice kind without a window: its rows, its block and its routine.
class PanelFilas : public qv::payments::PanelPago {
public:
    QVector<qv::payments::FilaFactura> filas;
    QWidget *panel() override { return nullptr; }
    QWidget *primerControl() override { return nullptr; }
    qv::Currency total() const override {
        qv::Currency t;
        // Adds what each row takes from the payment, not pagado: 333.10 USD bought with pesos at
        // 18.0123 counts as 5999.90.
        for (const auto &f : filas) t += qv::payments::importeAplicado(f);
        return t;
    }
    void limpia() override { filas.clear(); }
    bool valida(qv::payments::Pago &p) override {
        return qv::payments::ValidaFacturas(p, filas, [](int id) { return func->NomProveedorFactura(id); });
    }
    void contabiliza(qv::payments::Pago &p) override { qv::payments::ContabilizarFacturas(p, filas); }
};

}  // namespace qv::test
