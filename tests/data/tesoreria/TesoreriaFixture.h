/*
 * Builds on the Tfunc fixture to put a treasury procedures object and a bank ledger account in
 * place before each test, then offers helpers that fill the firm's database. Invoices come first,
 * payments then lower their balances, and vouchers gather those payments under a deposit. Invoice,
 * register and ledger rows are written with direct SQL, while deposits, vouchers and their lines
 * go through the procedures reached by f(). Two snapshot helpers turn balances and row counts into
 * string lists that a test can compare before and after an operation.
 */
#pragma once

// A demo firm with the treasury procedures, and invoices with their payment
// register written as the invoice and paying windows leave them (plain SQL:
// the invoice procedures are tested on their own).
#include "data/Tstp.h"
#include "tests/data/TfuncFixture.h"

#include <QStringList>

namespace qv::test {

inline Currency money(const char *text) {
    return Currency::fromString(QString::fromLatin1(text));
}

// Falls on the same day as the '2024-05-20' literals in the SQL below and in the default month of
// deposito(), so payments, vouchers and ledger lines share one period.
inline const QDateTime FechaPago(QDate(2024, 5, 20), QTime(10, 0));

class TesoreriaDb : public TfuncDb {
protected:
    void SetUp() override {
        TfuncDb::SetUp();
        // A skip raised in the base SetUp returns only from that function, so without this check
        // the lines below would go on to query the database.
        if (IsSkipped()) return;
        stp_ = std::make_unique<Tstp>();
        stp = stp_.get();
        banco_ = int(scalar(QStringLiteral("SELECT idcuentacontable FROM \"bancos cuentas\" WHERE idempresa = 1 "
                                           "ORDER BY idbancocuenta LIMIT 1")));
        // scalar() gives 0 when the query finds no row, so this stops the test when firm 1 has no
        // bank account.
        ASSERT_GT(banco_, 0);
    }
    void TearDown() override {
        // The shared pointer is cleared before its object is destroyed, and the object goes before
        // the base fixture is taken down. This also runs after a skipped SetUp, when stp_ is still
        // empty.
        stp = nullptr;
        stp_.reset();
        TfuncDb::TearDown();
    }

    qint64 scalar(const QString &sql, std::initializer_list<std::pair<const char *, QVariant>> values = {}) {
        db::Query q(business(), sql);
        for (const auto &[n, v] : values) q.bind(QString::fromLatin1(n), v);
        q.open();
        // No row and a NULL both come back as 0, so a caller can't tell either from a stored zero.
        // Only the first column of the first row is read.
        return q.eof() || q.field(q.fieldNames().first()).isNull() ? 0 : q.field(q.fieldNames().first()).asInt64();
    }
    qint64 insertId(const QString &sql, const char *id, std::initializer_list<std::pair<const char *, QVariant>> values) {
        // The RETURNING clause is appended to the text, so the statement must be a single INSERT
        // with no closing semicolon, and the id column a name that needs no quotes.
        db::Query q(business(), sql + QStringLiteral(" RETURNING ") + QString::fromLatin1(id));
        for (const auto &[n, v] : values) q.bind(QString::fromLatin1(n), v);
        q.open();
        return q.field(QString::fromLatin1(id)).asInt64();
    }

    // An invoice with its opening register row, as the invoice master leaves it.
    int factura(const char *total, const QString &tipo = QStringLiteral("Cliente"), const char *tipoCambio = "1") {
        // Static, so the count runs on across tests in the same process and numbers don't repeat:
        // the first invoice is 9001 with "T-9001", the next 9002 with "T-9002".
        static int folio = 0;
        ++folio;
        const Currency t = money(total);
        const qint64 id = insertId(
            QStringLiteral("INSERT INTO facturas (idempresa, idsucursal, tipofactura, numfactura, numfaccomp, fechafactura, "
                           "totalpagar, saldoapagar, cantidadpagada, estadoregistro, tipocambio) "
                           "VALUES (1, 1, :tipo, :n, :comp, '2024-05-01', :t, :t, 0, 'Pendiente de pago', :tc)"),
            "idfactura",
            {{"tipo", tipo},
             {"n", 9000 + folio},
             {"comp", QStringLiteral("T-%1").arg(9000 + folio)},
             {"t", QVariant::fromValue(t.raw())},
             {"tc", QVariant::fromValue(Rate::fromString(QString::fromLatin1(tipoCambio)).raw())}});
        const qint64 reg = insertId(
            QStringLiteral("INSERT INTO \"facturas registro\" (idfactura, fecharegistro, estadoregistro, tiporegistro, "
                           "cantidadpagada, saldoapagar, saldoanterior, saldonuevo) "
                           "VALUES (:f, '2024-05-01', 'Pendiente de pago', 'Alta', 0, :t, :t, :t)"),
            "idfacturaregistro", {{"f", id}, {"t", QVariant::fromValue(t.raw())}});
        // The two rows point at each other: the register row needs the invoice's id, so the
        // invoice can only be given its latest row once both exist.
        exec(QStringLiteral("UPDATE facturas SET idfacturaregistro = :r WHERE idfactura = :f"), {{"r", reg}, {"f", id}});
        return int(id);
    }

    // A payment row of an invoice, as the paying windows record it through
    // the register procedure: balances before and after, the paying document,
    // and the invoice's balance, state and latest row.
    int pagoFactura(int idFactura, const char *importe, int idCheque, int idFicha, int idAnticipo = 0) {
        const Currency pago = money(importe);
        // Read from the invoice each time, so successive payments chain. With a total of 1000, a
        // payment of 400 goes from 1000 to 600 and stays pending; a second of 600 goes from 600 to
        // 0 and becomes 'Pagado'.
        const Currency saldo = Currency::fromRaw(scalar(QStringLiteral("SELECT saldoapagar FROM facturas WHERE idfactura = :f"),
                                                        {{"f", idFactura}}));
        const Currency nuevo = saldo - pago;
        // Only an exact zero counts as paid; a payment above the balance leaves it negative and
        // the state pending.
        const QString estado = nuevo.isZero() ? QStringLiteral("Pagado") : QStringLiteral("Pendiente de pago");
        const qint64 reg = insertId(
            QStringLiteral("INSERT INTO \"facturas registro\" (idfactura, fecharegistro, estadoregistro, tiporegistro, formapago, "
                           "cantidadpagada, saldoapagar, saldoanterior, saldonuevo, idcheque, idfichadeposito, idanticipo) "
                           "VALUES (:f, '2024-05-20', :e, 'Abono', 'Transferencia', :p, :n, :s, :n, :c, :fi, :a)"),
            "idfacturaregistro",
            {{"f", idFactura}, {"e", estado}, {"p", QVariant::fromValue(pago.raw())}, {"n", QVariant::fromValue(nuevo.raw())},
             {"s", QVariant::fromValue(saldo.raw())}, {"c", idCheque}, {"fi", idFicha}, {"a", idAnticipo}});
        // The register row holds this payment alone, while the invoice adds it to what was paid
        // before. It runs after the insert because it needs the new row's id.
        exec(QStringLiteral("UPDATE facturas SET saldoapagar = :n, cantidadpagada = cantidadpagada + :p, estadoregistro = :e, "
                            "idfacturaregistro = :r WHERE idfactura = :f"),
             {{"n", QVariant::fromValue(nuevo.raw())}, {"p", QVariant::fromValue(pago.raw())}, {"e", estado}, {"r", reg},
              {"f", idFactura}});
        return int(reg);
    }

    // What the invoices show of their balance: one line per invoice.
    QStringList estadoFacturas(std::initializer_list<int> ids) {
        QStringList out;
        for (const int id : ids) {
            db::Query q(business(), QStringLiteral("SELECT saldoapagar, cantidadpagada, estadoregistro, idfacturaregistro, "
                                                   "(SELECT COUNT(*) FROM \"facturas registro\" r WHERE r.idfactura = f.idfactura) "
                                                   "AS filas FROM facturas f WHERE idfactura = :f"));
            q.bind(QStringLiteral("f"), id);
            q.open();
            // The three texts are replaced in one pass, then the latest register id and the row
            // count fill %4 and %5. Carrying both shows a row added or repointed even when the
            // amounts agree.
            out << QStringLiteral("%1 %2 %3 %4 %5")
                       .arg(q.field(QStringLiteral("saldoapagar")).asCurrency().toString(),
                            q.field(QStringLiteral("cantidadpagada")).asCurrency().toString(),
                            q.field(QStringLiteral("estadoregistro")).asString())
                       .arg(q.field(QStringLiteral("idfacturaregistro")).asInt64())
                       .arg(q.field(QStringLiteral("filas")).asInt64());
        }
        return out;
    }

    // Row counts of the treasury tables, to show that a refusal wrote nothing.
    QStringList conteos() {
        QStringList out;
        // The names hold spaces, hence the quotes in the query. Only counts are compared, so an
        // UPDATE to an existing row doesn't show here.
        for (const char *t : {"cheques", "cheques detalles", "cheques registro", "fichas deposito",
                              "fichas deposito detalles", "depositos detalles", "facturas registro", "contabilidad",
                              "anticipos", "anticipos detalles", "depuracion conciliacion"})
            out << QStringLiteral("%1=%2").arg(QString::fromLatin1(t)).arg(
                       scalar(QStringLiteral("SELECT COUNT(*) AS n FROM \"%1\"").arg(QString::fromLatin1(t))));
        return out;
    }

    Tfunc::Cheque cheque(const char *total, const QString &tipo = QStringLiteral("Cheque"), int numero = 0) {
        // Filled in memory only; nothing is stored until a test hands it to a procedure.
        Tfunc::Cheque c;
        c.idEmpresa = 1;
        c.idSucursal = 1;
        c.idBancoCuenta = banco_;
        c.tipoCheque = tipo;
        c.numCheque = numero;
        c.fecha = FechaPago;
        c.totalCheque = money(total);
        c.beneficiario = QStringLiteral("PROVEEDOR DE PRUEBA");
        c.descripcion = QStringLiteral("Cheque No. %1").arg(numero);
        c.usuario = QStringLiteral("prueba");
        return c;
    }

    int deposito(int mes = 5) {
        const int id = f().AltaDepositos(0, 1, 1, banco_, 2024, mes);
        // EXPECT rather than ASSERT, since ASSERT can't be used in a function that returns a
        // value; the test carries on with the id as it came.
        EXPECT_GT(id, 0);
        return id;
    }
    int ficha(int idDeposito, const char *total, int numero = 0, Rate tipoCambio = Rate(1)) {
        // The id is returned unchecked, so the caller must test that it is above 0.
        return f().AltaFichas(idDeposito, 1, 1, numero, FechaPago, money(total), tipoCambio, QStringLiteral("prueba"),
                              Currency(), Currency(), Currency());
    }
    // A payment's line paying `idFactura` (none: 0) from the bank's account.
    Tfunc::ChequeDetalle lineaCheque(int idCheque, const char *importe, int idFactura = 0) const {
        // Unlike lineaFicha(), this only builds the line and leaves storing it to the test.
        Tfunc::ChequeDetalle d;
        d.idCheque = idCheque;
        d.idFactura = idFactura;
        d.cantidadPagada = money(importe);
        d.idCuentaContable = banco_;
        return d;
    }
    int lineaFicha(int idFicha, int idFactura, int idRegistro, const char *importe) {
        Tfunc::FichaDetalle d;
        d.idFicha = idFicha;
        d.idFactura = idFactura;
        // Expects the register row that pagoFactura() returned for the same invoice and amount,
        // tying the voucher line to that payment.
        d.idFacturaRegistro = idRegistro;
        d.cantidadPagada = money(importe);
        d.formaPago = QStringLiteral("Transferencia");
        d.idCuentaContable = banco_;
        return f().AltaFichasDetalles(d);
    }
    // A voucher that collects the given amounts of the invoices, with their
    // register rows and one ledger line.
    int fichaQuePaga(int idDeposito, std::initializer_list<std::pair<int, const char *>> pagos) {
        Currency total;
        // The voucher's header needs its total before any line exists: payments of 100 and 50 make
        // a voucher of 150 with two lines and one ledger line of 150.
        for (const auto &[fac, imp] : pagos) total += money(imp);
        const int id = ficha(idDeposito, total.toString().toLatin1().constData());
        EXPECT_GT(id, 0) << f().MensajeError.toStdString();
        // The inner call runs first: it lowers the invoice's balance and yields the register id
        // for the line. The 0 means no cheque. An invoice listed twice is paid twice, the second
        // time from the reduced balance.
        for (const auto &[fac, imp] : pagos) EXPECT_GT(lineaFicha(id, fac, pagoFactura(fac, imp, 0, id), imp), 0);
        // Movement number, date and month are fixed, so several vouchers share movement 900 and
        // are told apart by iddocumento.
        exec(QStringLiteral("INSERT INTO contabilidad (idempresa, nummovimiento, tipomovimiento, idcuentacontable, importe, "
                            "iddocumento, documento, fecha, ejercicio, mes) VALUES (1, 900, 'Cargo', :b, :t, :f, 'Ficha', "
                            "'2024-05-20', 2024, 5)"),
             {{"b", banco_}, {"t", QVariant::fromValue(total.raw())}, {"f", id}});
        EXPECT_GT(f().AltaDepositosDetalles(idDeposito, id), 0);
        return id;
    }

    // Owns the object that stp points to during the test.
    std::unique_ptr<Tstp> stp_;
    // Looked up anew in each SetUp; cheques, deposits, lines and ledger rows all use this one
    // account.
    int banco_ = 0;
};

}  // namespace qv::test
