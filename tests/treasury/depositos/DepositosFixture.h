/*
 * Prepares a database and a voucher state on which the deposit tests can run the real save. SetUp
 * looks up the currencies, the customer and the peso account, adds a dollar account, and fills e
 * with a voucher of 10 June 2024. The builders insert a document as still owed and return its id;
 * the test loads or spreads it, saves through guardado() or guardadoCon(), and reads balances and
 * states back with the small query methods. All of them share e, so a test changes the voucher by
 * changing e before it saves. The builders find their new row again by number, so a number may be
 * used only once per kind in a test.
 */
#pragma once

// Deposit vouchers on the demo firm: the peso account "BANCO DEMOSTRACION",
// a dollar account the fixture adds beside it, invoices of the demo
// customer 2 with a balance, and the voucher state of June 2024 on the peso
// account with its fixed accounts looked up.
#include "data/TstpAgcia.h"
#include "platform/db/Query.h"
#include "tests/data/TfuncFixture.h"
#include "treasury/depositos/CobranzaFacturas.h"
#include "treasury/depositos/ContabilidadCobro.h"
#include "treasury/depositos/CuentasDeposito.h"
#include "treasury/depositos/GuardadoFicha.h"

namespace qv::test {

using qv::Currency;
using qv::Rate;
using namespace qv::depositos;

// A derived fixture with a SetUp of its own must call this one first and then ask IsSkipped(), as
// this class does with its base. The ids and e are not usable until that has happened.
class Depositos : public TfuncDb {
protected:
    void SetUp() override {
        TfuncDb::SetUp();
        if (IsSkipped()) return;
        dbm().PasarEjercicioActual = true;
        // The ids are looked up by content and not written as constants, so the tests depend on
        // what the demo firm holds and not on the order in which its rows were inserted.
        pesos = int(uno(QStringLiteral("SELECT idmoneda FROM monedas WHERE tipomoneda = 'Pesos'")));
        dolares = int(uno(QStringLiteral("SELECT idmoneda FROM monedas WHERE tipomoneda = 'Dólares'")));
        idCliente = int(uno(QStringLiteral("SELECT idcliente FROM clientes WHERE idempresa = 1 AND numcliente = 2")));
        bancoPesos =
            int(uno(QStringLiteral("SELECT idcuentacontable FROM vista_bancos_cuentas "
                                   "WHERE cuentabancaria = '0123456789'")));
        // Needs dolares and bancoPesos, so it has to follow the lookups above.
        bancoDolares = cuentaEnDolares();
        cargaCuentasFijas(e);
        // Puts the peso account into e as the default; a test on dollars calls the same function
        // again with bancoDolares.
        ASSERT_TRUE(cargaCuentaBanco(e, bancoPesos));
        e.Ejercicio = 2024;
        e.Mes = e.NumDeposito = 6;
        e.Dia = 10;
        // Must agree with Ejercicio, Mes and Dia above, which give the same day in parts. A test
        // that moves the voucher has to change them together.
        e.FechaFicha = QDate(2024, 6, 10);
        e.NumFicha = 1;
        e.CobroFacturas = {QStringLiteral("Transferencia"), 77, 0, QStringLiteral("99887766")};
        // Read once, here at the end of SetUp, so conAgencia must already be set when SetUp
        // starts; setting it in a test's body comes too late.
        if (conAgencia) {
            agencia_ = std::make_unique<TstpAgcia>();
            // stpAgcia only points at the module; agencia_ owns it, and TearDown undoes the two in
            // step.
            stpAgcia = agencia_.get();
        }
    }
    void TearDown() override {
        // The pointer is cleared before the object is destroyed, so it is at no time left pointing
        // at a dead module.
        stpAgcia = nullptr;
        agencia_.reset();
        TfuncDb::TearDown();
    }
    // Set by a test whose receipts post their lines: they run in the agency
    // procedure module.
    bool conAgencia = false;
    // Stays empty unless conAgencia was set.
    std::unique_ptr<TstpAgcia> agencia_;

    // A second bank account, in dollars, on a new subaccount of "BANCOS".
    int cuentaEnDolares() {
        // Copies the peso bank's own catalogue row, so nature, type, parents and tax grouping are
        // inherited. Only the number, the names, the level number, the position and the register
        // link are set here. If bancoPesos matched no account, the SELECT would give no row and
        // nothing would be inserted.
        exec(QStringLiteral(R"(INSERT INTO "catalogo cuentas contables" (idempresa, idsucursal, nivelcuenta, numnivel,
 posicion, numcuentacontable, nomcuentacontable, nomcuentafijo, naturaleza, tipocuenta, idantecesor, idctamayor,
 idctatitulo, esctamayor, esctatitulo, esfiscal, esexenta, idcuentasat, idctamayorsat, codigoagrupadorsat,
 nombrecuentasat, titulosat, idcuentacontableregistro, usuario)
 SELECT idempresa, idsucursal, nivelcuenta, 2, 2, '102.2', 'BANCO DOLARES 555', 'BANCO DOLARES 555', naturaleza,
 tipocuenta, idantecesor, idctamayor, idctatitulo, esctamayor, esctatitulo, esfiscal, esexenta, idcuentasat,
 idctamayorsat, codigoagrupadorsat, nombrecuentasat, titulosat, 0, usuario
 FROM "catalogo cuentas contables" WHERE idcuentacontable = :c)"),
             {{"c", bancoPesos}});
        // The new id is found by the account number, so '102.2' must not occur elsewhere in the
        // catalogue and the method may run only once per database.
        const int cuenta =
            int(uno(QStringLiteral("SELECT idcuentacontable FROM \"catalogo cuentas contables\" "
                                   "WHERE numcuentacontable = '102.2'")));
        // Ties the bank account to the catalogue through idcuentacontable, the id by which the
        // tests then name it.
        exec(QStringLiteral(R"(INSERT INTO "bancos cuentas" (idempresa, idsucursal, idbanco, numbanco, nombanco, clave,
 numsucursal, nomsucursal, idmoneda, cuentabancaria, clabe, saldo, iniciocheques, esfiscal, filtrobancos, idrfc,
 idtipocuentabanco, idbancosat, idcuentacontable, usuario, fechacreado)
 VALUES (1, 1, 0, 2, 'BANCO DOLARES', 'BANCO DOLARES', 0, '', :m, '555', '', 0, 1, 1, 1, 0, 1, 0, :c, 'ADMIN',
 '2024-01-02'))"),
             {{"m", dolares}, {"c", cuenta}});
        return cuenta;
    }

    // A customer invoice "R<numero>" of customer 2 with its balance and IVA,
    // in the invoice's currency, at its rate.
    int factura(int numero, bool enDolares, Currency total, Currency saldo, const char *tc = "1",
                Currency iva = Currency()) {
        // Amounts and the rate are bound as their raw integers, the form that saldoNota() and
        // saldoRemision() turn back with fromRaw. The paid part is derived as total less balance,
        // so an invoice of 1,160.00 with 580.00 still owed is stored with 580.00 paid and the
        // three columns agree.
        exec(QStringLiteral(
                 "INSERT INTO facturas (idempresa, idsucursal, idcliente, numcliente, nomcliente, rfccliente, "
                 "tipofactura, tipocomprobante, serie, numfactura, numfaccomp, eselectronica, idmoneda, fechafactura, "
                 "totalpagar, iva, cantidadpagada, saldoapagar, tipocambio, estadofactura, estadoregistro) "
                 "VALUES (1, 1, :c, 2, 'MUNICIPIO DE CUAUTITLAN IZCALLI', 'MCI7306249Y1', 'Cliente', 'ingreso', 'R', "
                 ":n, :nc, 1, :m, '2024-05-02 09:00:00', :t, :iva, :p, :s, :tc, 'Activo', 'Pendiente de pago')"),
             {{"c", idCliente},
              {"n", numero},
              {"nc", QStringLiteral("R%1").arg(numero)},
              {"m", enDolares ? dolares : pesos},
              {"t", QVariant::fromValue(total.raw())},
              {"iva", QVariant::fromValue(iva.raw())},
              {"p", QVariant::fromValue((total - saldo).raw())},
              {"s", QVariant::fromValue(saldo.raw())},
              {"tc", QVariant::fromValue(Rate::fromString(QString::fromLatin1(tc)).raw())}});
        // The series is fixed at R, so the number alone tells these invoices apart.
        const int id = int(uno(QStringLiteral("SELECT idfactura FROM facturas WHERE serie = 'R' AND numfactura = :n"),
                               {{"n", numero}}));
        // The invoice's own register row, to which a deleted voucher returns it.
        exec(
            QStringLiteral("INSERT INTO \"facturas registro\" (idfactura, fecharegistro, estadoregistro, tiporegistro, "
                           "saldoapagar, saldonuevo) VALUES (:f, '2024-05-02 09:00:00', 'Pendiente de pago', 'Cargo', "
                           ":s, :s)"),
            {{"f", id}, {"s", QVariant::fromValue(saldo.raw())}});
        // MAX picks the register row just inserted. Without this link the invoice would not point
        // to the row that holds its opening balance and state.
        exec(QStringLiteral("UPDATE facturas SET idfacturaregistro = (SELECT MAX(idfacturaregistro) FROM "
                            "\"facturas registro\" WHERE idfactura = :f) WHERE idfactura = :f"),
             {{"f", id}});
        return id;
    }
    // A customer charge note "NC<numero>" of customer 2 with its balance and
    // IVA, in the note's currency, at its rate.
    int nota(int numero, bool enDolares, Currency total, Currency saldo, const char *tc = "1",
             Currency iva = Currency()) {
        // Unlike the other builders this one adds no register row, so the note starts without an
        // entry of its own in "notas registro".
        exec(QStringLiteral(
                 "INSERT INTO notas (idempresa, idsucursal, idcliente, numnota, numnotacomp, tiponota, tipofactura, "
                 "fecha, totalpagar, iva, idmoneda, tipocambio, serie, eselectronica, estadonota, cantidadpagada, "
                 "saldoapagar, estadoregistro) VALUES (1, 1, :c, :n, :nc, 'Cargo', 'Cliente', '2024-05-03 09:00:00', "
                 ":t, :iva, :m, :tc, 'NC', 1, 'Activo', :p, :s, 'Pendiente de pago')"),
             {{"c", idCliente},
              {"n", numero},
              {"nc", QStringLiteral("NC%1").arg(numero)},
              {"t", QVariant::fromValue(total.raw())},
              {"iva", QVariant::fromValue(iva.raw())},
              {"m", enDolares ? dolares : pesos},
              {"tc", QVariant::fromValue(Rate::fromString(QString::fromLatin1(tc)).raw())},
              {"p", QVariant::fromValue((total - saldo).raw())},
              {"s", QVariant::fromValue(saldo.raw())}});
        // Found by series and number together; an invoice with the same number does no harm, as it
        // is in another table.
        return int(
            uno(QStringLiteral("SELECT idnota FROM notas WHERE serie = 'NC' AND numnota = :n"), {{"n", numero}}));
    }
    Currency saldoNota(int idNota) {
        return Currency::fromRaw(
            uno(QStringLiteral("SELECT saldoapagar FROM notas WHERE idnota = :n"), {{"n", idNota}}));
    }
    QString estadoNota(int idNota) {
        // The field is read without asking for eof, so the id must be that of an existing note.
        db::Query q(business(), QStringLiteral("SELECT estadoregistro FROM notas WHERE idnota = :n"));
        q.bind(QStringLiteral("n"), idNota);
        q.open();
        return q.field(QStringLiteral("estadoregistro")).asString();
    }
    // A customer remission of customer 2 with its register row, in pesos.
    int remision(int numero, const char *dia, const char *tipoPago, Currency saldo) {
        // One value serves as total and balance, so the remission starts wholly unpaid; a zero
        // value makes one with nothing to collect. The payment type is read as UTF-8 because
        // "CRÉDITO" has an accent, while the day is plain ASCII.
        exec(QStringLiteral("INSERT INTO remisiones (idempresa, idsucursal, idcliente, tiporemision, numremision, "
                            "idmoneda, fecharemision, tipopago, totalpagar, saldoapagar, estadoregistro) VALUES "
                            "(1, 1, :c, 'Cliente', :n, :m, :d, :t, :s, :s, 'Pendiente de pago')"),
             {{"c", idCliente},
              {"n", numero},
              {"m", pesos},
              {"d", QString::fromLatin1(dia)},
              {"t", QString::fromUtf8(tipoPago)},
              {"s", QVariant::fromValue(saldo.raw())}});
        // The number is the only key in this lookup, so it must also differ from those of
        // remissions the demo firm may already have.
        const int id =
            int(uno(QStringLiteral("SELECT idremision FROM remisiones WHERE numremision = :n"), {{"n", numero}}));
        // The register row takes the remission's own date, so both move together when a test picks
        // another day.
        exec(QStringLiteral("INSERT INTO \"remisiones registro\" (idremision, fecharegistro, estadoregistro, "
                            "tiporegistro, saldoapagar, saldonuevo) VALUES (:r, :d, 'Pendiente de pago', 'Cargo', :s, "
                            ":s)"),
             {{"r", id}, {"d", QString::fromLatin1(dia)}, {"s", QVariant::fromValue(saldo.raw())}});
        // Makes the new register row the current one, the same link that factura() sets for an
        // invoice.
        exec(QStringLiteral("UPDATE remisiones SET idremisionregistro = (SELECT MAX(idremisionregistro) FROM "
                            "\"remisiones registro\" WHERE idremision = :r) WHERE idremision = :r"),
             {{"r", id}});
        return id;
    }
    // A customer receipt of customer 2 with its register row.
    int recibo(int numero, Currency saldo, const char *estado = "Activo") {
        // The estado argument goes to estadorecibo, the state of the document itself;
        // estadoregistro, the state of its payment, starts as pending whatever is passed.
        exec(
            QStringLiteral("INSERT INTO recibos (idempresa, idsucursal, idcliente, tiporecibo, numrecibo, fecharecibo, "
                           "totalpagar, saldoapagar, estadorecibo, estadoregistro) VALUES (1, 1, :c, 'Cliente', :n, "
                           "'2024-06-01 10:00:00', :s, :s, :e, 'Pendiente de pago')"),
            {{"c", idCliente},
             {"n", numero},
             {"s", QVariant::fromValue(saldo.raw())},
             {"e", QString::fromLatin1(estado)}});
        const int id = int(uno(QStringLiteral("SELECT idrecibo FROM recibos WHERE numrecibo = :n"), {{"n", numero}}));
        exec(QStringLiteral("INSERT INTO \"recibos registro\" (idrecibo, fecharegistro, estadoregistro, tiporegistro, "
                            "saldoapagar, saldonuevo) VALUES (:r, '2024-06-01 10:00:00', 'Pendiente de pago', 'Cargo', "
                            ":s, :s)"),
             {{"r", id}, {"s", QVariant::fromValue(saldo.raw())}});
        // Done last, because the register row must exist before the receipt can point to it.
        exec(QStringLiteral("UPDATE recibos SET idreciboregistro = (SELECT MAX(idreciboregistro) FROM \"recibos "
                            "registro\" WHERE idrecibo = :r) WHERE idrecibo = :r"),
             {{"r", id}});
        return id;
    }
    // The save with these savers, then the voucher difference's, as the
    // window runs them.
    GuardadoFicha guardadoCon(std::vector<GuardadorCobranza> savers) {
        GuardadoFicha g(e);
        // Replaces the whole list, so only the savers passed in will run, together with the one
        // added next.
        g.guardadores = std::move(savers);
        // Added here, after the caller's savers, so a test must not pass it as well.
        g.guardadores.push_back(guardadorDiferencia());
        return g;
    }
    Currency saldo(int idFactura) {
        // Reads the column through the query's own currency conversion, where saldoNota() goes
        // through the raw integer. The invoice must exist, as eof is not checked.
        db::Query q(business(), QStringLiteral("SELECT saldoapagar FROM facturas WHERE idfactura = :f"));
        q.bind(QStringLiteral("f"), idFactura);
        q.open();
        return q.field(QStringLiteral("saldoapagar")).asCurrency();
    }
    QString estado(int idFactura) {
        db::Query q(business(), QStringLiteral("SELECT estadoregistro FROM facturas WHERE idfactura = :f"));
        q.bind(QStringLiteral("f"), idFactura);
        q.open();
        return q.field(QStringLiteral("estadoregistro")).asString();
    }
    // How many rows a voucher save writes, all tables together.
    qint64 escrito() {
        // Counts whole tables, with whatever the demo firm and the builders put there; factura()
        // alone adds one to "facturas registro". Only the difference between two calls has a
        // meaning, and the first belongs after the documents are created. The registers of
        // remissions and receipts are not in the sum.
        return uno(QStringLiteral(
            "SELECT (SELECT COUNT(*) FROM \"fichas deposito\") + (SELECT COUNT(*) FROM "
            "\"fichas deposito detalles\") + (SELECT COUNT(*) FROM contabilidad) + (SELECT "
            "COUNT(*) FROM \"facturas registro\") + (SELECT COUNT(*) FROM \"depositos detalles\") + (SELECT "
            "COUNT(*) FROM \"notas registro\") + (SELECT COUNT(*) FROM anticipos) + (SELECT COUNT(*) "
            "FROM \"anticipos detalles\")"));
    }
    // The save as the window runs it, with the invoice rows of its grid.
    GuardadoFicha guardado(std::vector<FilaFactura> &filas) {
        GuardadoFicha g(e);
        // The list is taken as guardadoresBase returns it, with nothing added, unlike in
        // guardadoCon(). The lambda keeps a reference to filas, so the vector must live until the
        // save has run, and amounts edited in it before then are the ones written.
        g.guardadores = guardadoresBase(
            [&filas](EstadoDeposito &est, ContabilidadCobro &c) { GuardaCobranzaFacturas(est, filas, c); });
        return g;
    }
    // An invoice loaded into the rows as the panel loads it.
    void carga(std::vector<FilaFactura> &filas, int idFactura) {
        CargaFactura c;
        agregaFactura(e, filas, QString(), idFactura, true, c);
        // Both kinds of message must be empty, as either would mean that the load had something to
        // object to. The method returns nothing because ASSERT macros need a void function, so the
        // row is handed over through filas.
        ASSERT_TRUE(c.mensajes.isEmpty() && c.mensajeInmediato.isEmpty())
            << c.mensajes.toStdString() << c.mensajeInmediato.toStdString();
    }

    // GoogleTest builds a new fixture object for each test, so changes to this state do not pass
    // from one test to another.
    EstadoDeposito e;
    // Zero until SetUp has run.
    int pesos = 0, dolares = 0, idCliente = 0, bancoPesos = 0, bancoDolares = 0;
};

}  // namespace qv::test
