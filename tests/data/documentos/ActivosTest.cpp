// Fixed assets and loans: the refusals of each registration with their texts,
// what is stored, and the book depreciation run: its amounts worked out by
// hand, the accounts it posts to, its balance and a month run twice.
#include "database/procedures/ContabilidadCuadre.h"
#include "tests/data/documentos/DocumentosFixture.h"

#include "data/TfuncActivos.h"
#include "data/TfuncPrestamos.h"
#include "platform/db/Transaction.h"
#include "tests/support/FilasContables.h"
#include "tests/support/LibrosCuadran.h"

#include <functional>
#include <map>
#include <vector>

using qv::Currency;
using qv::test::money;

namespace {

// Fixture shared by the asset tests and, through Prestamos, the loan tests. A test builds its
// purchases with compra(), runs the depreciation, and reads the result back as plain text with
// lineas() and control(), so that a failure prints the whole line or row at once. cuadra() then
// checks the two sides of the entries against each other.
class Activos : public qv::test::DocumentosDb {
protected:
    void SetUp() override {
        DocumentosDb::SetUp();
        // The base SetUp can skip the test. GoogleTest does not leave this method by itself when
        // that happens, so without the return the lookups below would run on a fixture that was
        // not set up.
        if (IsSkipped()) return;
        autos_ = tipo("EQUIPO DE TRANSPORTE", "AUTOMOVILES");
        computo_ = tipo("EQUIPO DE COMPUTO", "EQUIPO DE COMPUTO");
        terrenos_ = tipo("TERRENOS", "TERRENOS");
        // A type missing from the catalogue fails here, and a fatal failure in SetUp keeps the
        // test body from running. Otherwise a type id of 0 would surface later as the -300
        // refusal, far from its cause.
        ASSERT_GT(autos_, 0);
        ASSERT_GT(computo_, 0);
        ASSERT_GT(terrenos_, 0);
    }

    int tipo(const char *clase, const char *tipo) {
        return TfuncActivos(f()).IDTipoActivo(QString::fromLatin1(clase), QString::fromLatin1(tipo));
    }

    // A complete, valid asset in memory; nothing is stored until AltaActivos gets it. Tests break
    // or replace single fields of it, so the fields left alone must stay acceptable to the
    // registration.
    TfuncActivos::Activo activo(int idTipo, int numero) {
        TfuncActivos::Activo a;
        a.idTipoActivo = idTipo;
        a.numActivo = numero;
        a.modelo = QStringLiteral("Modelo");
        a.marca = QStringLiteral("Marca");
        a.ejercicio = 2024;
        a.serie = QStringLiteral("S-%1").arg(numero);
        a.descripcion = QStringLiteral("Activo %1").arg(numero);
        // The same account goes to assets of every type, computers and land included. The
        // depreciation tests still expect a computer's lines on the computer accounts, which shows
        // that the run picks its accounts by the asset's type and not by this field.
        a.idCuentaContable = f().IDCuentaPorNomFijo(QStringLiteral("EQUIPO DE TRANSPORTE"));
        a.usuario = QStringLiteral("prueba");
        a.idAcreedor = 7;
        a.estado = QStringLiteral("Nuevo León");
        a.fechaSeccPropiedad = QDate(2024, 3, 1);
        // The time of day matters to the registration test, which checks that 8:30 survives in
        // this field. compra() replaces the value with midnight of the day it is given.
        a.fechaUtilizacion = QDateTime(QDate(2024, 4, 1), QTime(8, 30));
        return a;
    }

    // A purchase as the asset window leaves it: the creditor's invoice, the
    // asset, the line on the asset's account and, above a car's deduction
    // limit, a line of its own for the rest.  The asset's id.
    int compra(int idTipo, int numero, const char *costo, const QDate &fecha, const QDate &uso,
               const char *noDeducible = nullptr) {
        // The order is forced by the ids: the invoice and the asset must both exist before a
        // detail line can name them. The invoice's date is then set by hand, because the
        // acquisition date in the control rows is expected to be that one.
        const int idFactura = factura(costo, QStringLiteral("Proveedor"));
        exec(QStringLiteral("UPDATE facturas SET fechafactura = :f WHERE idfactura = :i"),
             {{"f", fecha.toString(QStringLiteral("yyyy-MM-dd"))}, {"i", idFactura}});
        TfuncActivos::Activo a = activo(idTipo, numero);
        a.fechaUtilizacion = QDateTime(uso, QTime(0, 0));
        const int id = TfuncActivos(f()).AltaActivos(a);
        // A refusal is reported but does not stop the helper, since ASSERT_GT cannot be used in a
        // function that returns a value. The lines below would then be written with the refused
        // code as their asset id, so the first failure in the output is the one to read.
        EXPECT_GT(id, 0) << f().MensajeError.toStdString();
        linea(idFactura, id, a.idCuentaContable, costo);
        if (noDeducible)
            linea(idFactura, id, f().IDCuentaPorNomFijo(QStringLiteral("GASTOS NO DEDUCIBLES")), noDeducible);
        // Kept by asset id so that a test can later change, cancel or delete the purchase through
        // its invoice, as ModActivos and EliminarFactura take the invoice and not the asset.
        facturas_[id] = idFactura;
        return id;
    }
    // Writes the detail line straight into the table, without the invoice's own procedures, so the
    // invoice's totals are not touched. The amount is bound as the raw integer of the Currency,
    // the same form in which the tests compare stored amounts.
    void linea(int idFactura, int idActivo, int cuenta, const char *subtotal) {
        exec(QStringLiteral(
                 "INSERT INTO \"facturas detalles\" (idfactura, idactivo, idcuentacontable, subtotal, cantidad) "
                 "VALUES (:f, :a, :c, :s, 10000)"),
             {{"f", idFactura}, {"a", idActivo}, {"c", cuenta}, {"s", QVariant::fromValue(money(subtotal).raw())}});
    }

    // Cargos and abonos of the depreciation lines of an asset in a month, on
    // the subaccounts they hit: "Cargo DEPRECIACIONES ACTIVO FIJO/AUTOMOVILES 3645.83".
    QStringList lineas(int idActivo, int ejercicio, int mes) {
        // The posting hits a subaccount, so the catalogue is joined twice: once for the account
        // itself and once for its parent through idctamayor. Descending order by kind puts Cargo
        // before Abono, and the expected lists rely on that order.
        qv::db::Query q(
            business(),
            QStringLiteral("SELECT co.tipomovimiento, m.nomcuentafijo AS mayor, s.nomcuentafijo AS sub, co.importe "
                           "FROM contabilidad co JOIN \"catalogo cuentas contables\" s "
                           "ON s.idcuentacontable = co.idcuentacontable JOIN \"catalogo cuentas contables\" m "
                           "ON m.idcuentacontable = s.idctamayor WHERE co.documento = 'Activo' "
                           "AND co.tipopoliza = 'Cierre Mes' AND co.iddocumento = :a AND co.ejercicio = :y "
                           "AND co.mes = :m ORDER BY co.tipomovimiento DESC"));
        q.bind(QStringLiteral("a"), idActivo).bind(QStringLiteral("y"), ejercicio).bind(QStringLiteral("m"), mes);
        QStringList out;
        for (q.open(); !q.eof(); q.next())
            out << QStringLiteral("%1 %2/%3 %4")
                       .arg(q.field(QStringLiteral("tipomovimiento")).asString(),
                            q.field(QStringLiteral("mayor")).asString(), q.field(QStringLiteral("sub")).asString(),
                            q.field(QStringLiteral("importe")).asCurrency().toString(2));
        // An asset with no lines in that month gives an empty list, which is how the tests check
        // that nothing was posted.
        return out;
    }

    // The control row of an asset and month: months used to December before,
    // months of the year, the year's depreciation, what came before, the
    // monthly amount.
    QString control(int idActivo, int ejercicio, int mes) {
        // The view is read with every column, and the amounts are printed with two decimals, so an
        // expected text can be worked out by hand and compared whole.
        qv::db::Query q(business(), QStringLiteral("SELECT * FROM vista_activos_depreciaciones WHERE idactivo = :a "
                                                   "AND ejercicio = :y AND mes = :m"));
        q.bind(QStringLiteral("a"), idActivo).bind(QStringLiteral("y"), ejercicio).bind(QStringLiteral("m"), mes);
        q.open();
        // A fixed text instead of an empty string, so that a month without a control row is an
        // explicit expectation in the tests.
        if (q.eof()) return QStringLiteral("(sin fila)");
        const QString r = QStringLiteral("moi %1 %2% mensual %3 meses %4/%5/%6 ejercicio %7 anterior %8 fecha %9")
                              .arg(q.field(QStringLiteral("moic")).asCurrency().toString(2),
                                   q.field(QStringLiteral("porcentajedep")).asCurrency().toString(2),
                                   q.field(QStringLiteral("montodepmensualc")).asCurrency().toString(2))
                              .arg(q.field(QStringLiteral("mesestotalesdep")).asInt64())
                              .arg(q.field(QStringLiteral("mesesusodicejant")).asInt64())
                              .arg(q.field(QStringLiteral("mesesdepejercicio")).asInt64())
                              .arg(q.field(QStringLiteral("depejercicioc")).asCurrency().toString(2),
                                   q.field(QStringLiteral("depacumdicejantc")).asCurrency().toString(2),
                                   q.field(QStringLiteral("fechacalculo")).asDateTime().date().toString(Qt::ISODate));
        // Looks for a second row of the same asset and month. The mark makes any comparison with
        // the plain text fail, so a run that added rows instead of replacing them is caught
        // wherever control() is compared in full.
        q.next();
        return q.eof() ? r : r + QStringLiteral(" (repetida)");
    }

    // Every depreciation movement number balances on its own.
    void cuadra() {
        // The numbers are gathered first and the query goes out of scope before descuadre() runs
        // its own reads, so no two cursors are open at once on the connection.
        std::vector<int> movimientos;
        {
            qv::db::Query q(
                business(),
                QStringLiteral("SELECT DISTINCT nummovimiento FROM contabilidad WHERE documento = 'Activo'"));
            for (q.open(); !q.eof(); q.next())
                movimientos.push_back(int(q.field(QStringLiteral("nummovimiento")).asInt64()));
        }
        for (const int mov : movimientos) EXPECT_EQ(descuadre(mov), Currency()) << "movimiento " << mov;
        // With no movements the loop above checks nothing and would pass; this line makes an empty
        // ledger a failure. cuadra() can therefore only be called after a run that posted
        // something.
        EXPECT_FALSE(movimientos.empty());
    }

    int autos_ = 0, computo_ = 0, terrenos_ = 0;
    // Asset id to the id of the invoice it was bought with, filled by compra(). Reading it with []
    // for an asset that did not go through compra() would insert and return 0, which ModActivos
    // refuses as no invoice.
    std::map<int, int> facturas_;
};

// --- Registration codes ------------------------------------------------------

TEST_F(Activos, AssetRegistrationCodes) {
    // Takes number 501 first, so that the repeated-number case below has something to collide
    // with.
    ASSERT_GT(TfuncActivos(f()).AltaActivos(activo(autos_, 501)), 0) << f().MensajeError.toStdString();
    struct Caso {
        const char *nombre;
        // Spoils one field of an otherwise valid asset, so the code that comes back can only be
        // due to that field.
        std::function<void(TfuncActivos::Activo &)> cambia;
        int codigo;
        const char *mensaje;
    };
    // Zero stands for nothing chosen in the type and in the number, while a type that is given but
    // not in the catalogue has its own code, -304. The year is refused only when negative; the
    // land further down is stored with year 0.
    const Caso casos[] = {
        {"sin tipo", [](TfuncActivos::Activo &a) { a.idTipoActivo = 0; }, -300,
         "Debe estar seleccionado el tipo de activo. "},
        {"sin número", [](TfuncActivos::Activo &a) { a.numActivo = 0; }, -301,
         "Debe estar seleccionado el número de activo. "},
        {"año negativo", [](TfuncActivos::Activo &a) { a.ejercicio = -1; }, -302, "Debe estar seleccionado el año. "},
        {"número repetido", [](TfuncActivos::Activo &a) { a.numActivo = 501; }, -303,
         "Ya se encuentra registrado ese número de activo. "},
        {"tipo inexistente", [](TfuncActivos::Activo &a) { a.idTipoActivo = 999999; }, -304,
         "No se encontró la clasificación del tipo de activo. "},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        // A fresh asset for each case, numbered 502 and not 501. A change made by one case cannot
        // leak into the next, and the repeated number shows up only where the case asks for it.
        TfuncActivos::Activo a = activo(autos_, 502);
        c.cambia(a);
        EXPECT_EQ(TfuncActivos(f()).AltaActivos(a), c.codigo);
        EXPECT_EQ(f().MensajeError.toStdString(), c.mensaje);
    }
    // Still only asset 501 in both tables: a refused registration may not leave half of itself,
    // such as a detail row without its asset.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM activos")), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM \"activos detalle\"")), 1);

    // Land is registered with year 0; its property date loses its time of
    // day, the date it was put to use keeps it.
    TfuncActivos::Activo terreno = activo(terrenos_, 503);
    terreno.ejercicio = 0;
    terreno.terrenoMts2 = money("1250.5");
    terreno.numEscritura = 4411;
    const int id = TfuncActivos(f()).AltaActivos(terreno);
    ASSERT_GT(id, 0) << f().MensajeError.toStdString();
    // MensajeError holds this failure text even though the registration went well. Callers must
    // judge success by the returned value and show the message only when that value is not
    // positive.
    EXPECT_EQ(f().MensajeError.toStdString(), "Error desconocido. Error al registrar el activo. ");
    qv::db::Query q(business(), QStringLiteral("SELECT * FROM vista_activos WHERE idactivo = :a"));
    q.bind(QStringLiteral("a"), id);
    q.open();
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.field(QStringLiteral("terrenomts2")).asCurrency(), money("1250.5"));
    EXPECT_EQ(q.field(QStringLiteral("numescritura")).asInt64(), 4411);
    EXPECT_EQ(q.field(QStringLiteral("fechaseccpropiedad")).asDateTime(), QDateTime(QDate(2024, 3, 1), QTime(0, 0)));
    EXPECT_EQ(q.field(QStringLiteral("fechautilizacion")).asDateTime(), QDateTime(QDate(2024, 4, 1), QTime(8, 30)));
    // The two tables point at each other: the asset holds the id of its detail and the detail
    // holds the id of the asset. Both reads must give the same detail id, or one of the links was
    // left unset or wrong.
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT idactivodetalle FROM activos WHERE idactivo = :a"), {{"a", id}}),
        scalar(QStringLiteral("SELECT idactivodetalle FROM \"activos detalle\" WHERE idactivo = :a"), {{"a", id}}));
}

TEST_F(Activos, AssetChangeByItsInvoice) {
    const int id = compra(autos_, 601, "100000", QDate(2024, 3, 15), QDate(2024, 4, 1));
    // An invoice that exists but has no asset line added to it. It separates -309, an invoice
    // without an asset, from -308, no invoice given at all.
    const int sinActivo = factura("10", QStringLiteral("Proveedor"));
    TfuncActivos::Activo a = activo(autos_, 601);
    a.modelo = QStringLiteral("Nuevo modelo");
    a.calle = QStringLiteral("Av. Siempre Viva");
    a.numNotaria = 12;
    const struct {
        int factura;
        int codigo;
        const char *mensaje;
    } casos[] = {
        {0, -308, "No está seleccionada la factura de Activo. "},
        {sinActivo, -309, "No se localizó el activo de la factura. "},
        {facturas_[id], id, "Error desconocido. Error al modificar el activo. "},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.factura);
        EXPECT_EQ(TfuncActivos(f()).ModActivos(c.factura, a), c.codigo);
        EXPECT_EQ(f().MensajeError.toStdString(), c.mensaje);
    }
    // The new model is found in one row and the notary and street in the detail of that same
    // asset, so the change reached both tables. The two refused calls carried the same values and
    // must not have written them anywhere.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM activos WHERE modelo = 'Nuevo modelo'")), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT numnotaria FROM \"activos detalle\" WHERE idactivo = :a AND "
                                    "calle = 'Av. Siempre Viva'"),
                     {{"a", id}}),
              12);
}

TEST_F(Activos, FinancedAssetChequeCodes) {
    // The local variables cheque and factura hide the fixture's methods of the same names, so the
    // calls need this->.
    const int cheque = f().AltaCheques(this->cheque("5000"));
    ASSERT_GT(cheque, 0) << f().MensajeError.toStdString();
    const int factura = this->factura("100000", QStringLiteral("Proveedor"));
    const Currency c = money("1000");
    // A cheque id that does not exist gets the same answer as no cheque at all. The valid pair
    // comes last, so it also shows that the refusals before it left nothing that blocks the
    // registration.
    const struct {
        int cheque, factura, codigo;
        const char *mensaje;
    } casos[] = {
        {0, factura, -450, "Debe estar seleccionado el cheque. "},
        {999999, factura, -450, "Debe estar seleccionado el cheque. "},
        {cheque, 0, -451, "Debe estar seleccionada la factura de activo. "},
        {cheque, factura, 1, "Error desconocido. No se registró el financiamiento de activo cheque. "},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.codigo);
        const int r =
            TfuncActivos(f()).AltaChequeFinActivo(k.cheque, k.factura, money("100000"), money("80000"), money("20000"),
                                                  c, money("450.5"), c, Currency(), money("72.08"), Currency());
        // A positive code in the table only means success: the call returns the new row's id,
        // which the test cannot know beforehand. The refusals are compared exactly.
        if (k.codigo > 0) {
            EXPECT_GT(r, 0);
        } else {
            EXPECT_EQ(r, k.codigo);
        }
        EXPECT_EQ(f().MensajeError.toStdString(), k.mensaje);
    }
    // The method takes a long run of amounts of the same type, where a swap would compile
    // unnoticed. 450.5 is used for one argument only, so finding it in the interest column shows
    // that it landed in the right place.
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT intereses FROM \"cheques fin activo\" WHERE idcheque = :c"), {{"c", cheque}}),
        money("450.5").raw());
}

// --- Loans --------------------------------------------------------------------

class Prestamos : public Activos {
protected:
    // Registers a bank loan of twelve monthly payments whose total to pay equals the amount lent,
    // so its balance can be followed from capital alone. The first of the two zeros before the
    // last argument is the id of the loan being renewed; the renewal test puts the old loan there.
    int prestamo(int numero, const char *importe, const QString &tipoInteres = QStringLiteral("Fijo")) {
        return TfuncPrestamos(f()).AltaPrestamo(QStringLiteral("Bancario"), QStringLiteral("Inicial"), banco_, numero,
                                                QDateTime(QDate(2024, 1, 10), QTime(0, 0)), QStringLiteral("Mensual"),
                                                tipoInteres, money("12.5"), 12, money(importe), money(importe),
                                                money("16"), QDateTime(QDate(2025, 1, 10), QTime(0, 0)), 0, 0, 77);
    }
    // Pays the given capital and passes the same figure again as the payment's total, so the
    // payment is never smaller than the capital it returns. Tests that need the two to differ call
    // AltaPrestamoRegistro themselves.
    int pago(int idPrestamo, int numero, const char *capital) {
        return TfuncPrestamos(f()).AltaPrestamoRegistro(
            idPrestamo, numero, qv::test::FechaPago, QStringLiteral("Pendiente de pago"), QStringLiteral("Abono"),
            QStringLiteral("Cheque"), money(capital), money("100"), money("16"), Currency(), Currency(), Currency(),
            Currency(), money(capital), money("16"), 0, 0, QStringLiteral("prueba"));
    }
    TfuncPrestamos::PrestamoDetalle estado(int idPrestamo, int numPoliza) {
        TfuncPrestamos::PrestamoDetalle d;
        d.idPrestamo = idPrestamo;
        d.numPoliza = numPoliza;
        d.limCredito = money("500000");
        d.fechaLimite = d.fechaCorte = qv::test::FechaPago;
        d.capital = money("1000");
        // The array counts from 0 and the columns from 1, so index 8 must be stored in capital9.
        // The odd amount makes a shift by one visible when the column is read back.
        d.capitalN[8] = money("9.99");
        d.ejercicio = 2024;
        d.mes = 5;
        return d;
    }
};

TEST_F(Prestamos, LoanHeaderCodes) {
    const int id = prestamo(1, "100000", QString(""));  // an empty interest type is a value
    ASSERT_GT(id, 0) << f().MensajeError.toStdString();
    // The repeated number is tried with a valid amount, and the bad amounts with numbers still
    // free, so each row can fail for one reason only. Zero is refused just like a negative amount.
    const struct {
        int numero;
        const char *importe;
        int codigo;
        const char *mensaje;
    } casos[] = {
        {1, "5000", -320, "Ya existe ese número de préstamo, verifique. "},
        {2, "0", -321, "El importe del préstamo debe ser mayor  a cero. "},
        {3, "-1", -321, "El importe del préstamo debe ser mayor  a cero. "},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.numero);
        EXPECT_EQ(prestamo(c.numero, c.importe), c.codigo);
        EXPECT_EQ(f().MensajeError.toStdString(), c.mensaje);
    }
    // Number 2 was refused above for its amount and is accepted now, so a refusal does not use up
    // the number. An amount of 1 also shows that small loans pass once they are above zero.
    EXPECT_GT(prestamo(2, "1"), 0);
    EXPECT_EQ(f().MensajeError.toStdString(), "Error desconocido. No se registró el préstamo");
    // The IVA rate and the maturity date land in their own columns although
    // the method takes them the other way round.
    qv::db::Query q(business(), QStringLiteral("SELECT * FROM prestamos WHERE idprestamo = :p"));
    // Reads the first loan, the one registered with the empty interest type, and not the one just
    // added.
    q.bind(QStringLiteral("p"), id);
    q.open();
    EXPECT_EQ(q.field(QStringLiteral("porcentajeiva")).asCurrency(), money("16"));
    EXPECT_EQ(q.field(QStringLiteral("fechavencimiento")).asDateTime().date(), QDate(2025, 1, 10));
    EXPECT_EQ(q.field(QStringLiteral("tipointeres")).asString(), QString(""));
    // prestamo() passes neither a company nor a user, so these two columns must have been filled
    // in by the registration itself.
    EXPECT_EQ(q.field(QStringLiteral("idempresa")).asInt64(), 1);
    EXPECT_EQ(q.field(QStringLiteral("usuario")).asString(), QStringLiteral("prueba"));
    q.close();

    EXPECT_EQ(TfuncPrestamos(f()).ActualizaTotalPrestamo(id, money("112500.75")), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT totalpagar FROM prestamos WHERE idprestamo = :p"), {{"p", id}}),
              money("112500.75").raw());
}

// A credit line (no payment plan, no voucher of its own) lends anew each
// month: its payments take back more capital than its first amount, each
// one at most what it pays.
TEST_F(Prestamos, CreditLinePaymentsRunPastTheFirstAmount) {
    // Compared with prestamo(), the payment plan and the interest type are null strings and the
    // rate and the number of months are zero. These values make the registration a credit line,
    // for which the limit on the sum of the payments does not hold.
    const int id = TfuncPrestamos(f()).AltaPrestamo(QStringLiteral("Bancario"), QStringLiteral("Inicial"), banco_, 1,
                                                    QDateTime(QDate(2024, 1, 31), QTime(0, 0)), QString(), QString(),
                                                    Currency(), 0, money("1000"), money("1000"), Currency(),
                                                    QDateTime(QDate(1900, 1, 1), QTime(0, 0)), 0, 0, 77);
    ASSERT_GT(id, 0) << f().MensajeError.toStdString();
    // pago() pays the capital it names.
    for (int n = 1; n <= 3; ++n) EXPECT_GT(pago(id, n, "800"), 0) << n << f().MensajeError.toStdString();
    // Capital of 500 with a total paid of 499.99: one cent more is returned than was paid. The
    // refusal carries the same code as going over the amount of an ordinary loan, although here
    // the payments before it had already passed the first 1,000.
    EXPECT_EQ(TfuncPrestamos(f()).AltaPrestamoRegistro(
                  id, 4, qv::test::FechaPago, QStringLiteral("Pendiente de pago"), QStringLiteral("Abono"),
                  QStringLiteral("Cheque"), money("500"), Currency(), Currency(), Currency(), Currency(), Currency(),
                  Currency(), money("499.99"), Currency(), 0, 0, QStringLiteral("prueba")),
              -327);
}

// A renewal closes the loan it renews: only the new one stays open.
TEST_F(Prestamos, RenewalClosesThePreviousLoan) {
    const int anterior = prestamo(10, "1000");
    // An unrelated open loan that must stay open. Without it, a renewal that closed every earlier
    // loan would pass unnoticed.
    const int otro = prestamo(12, "500");
    ASSERT_GT(anterior, 0) << f().MensajeError.toStdString();
    const int nuevo = TfuncPrestamos(f()).AltaPrestamo(
        QStringLiteral("Bancario"), QStringLiteral("Renovado"), banco_, 11, QDateTime(QDate(2024, 6, 10), QTime(0, 0)),
        QStringLiteral("Mensual"), QStringLiteral("Fijo"), money("12.5"), 12, money("800"), money("800"), money("16"),
        QDateTime(QDate(2025, 6, 10), QTime(0, 0)), anterior, 0, 77);
    ASSERT_GT(nuevo, 0) << f().MensajeError.toStdString();
    // This local name hides the fixture's estado(), which builds credit line statements; inside
    // this test it reads whether a loan is open, 1, or closed, 0.
    const auto estado = [&](int id) {
        return scalar(QStringLiteral("SELECT activo FROM prestamos WHERE idprestamo = :p"), {{"p", id}});
    };
    EXPECT_EQ(estado(anterior), 0);
    EXPECT_EQ(estado(nuevo), 1);
    EXPECT_EQ(estado(otro), 1);
    // The old loan is the one shown as Renovado, and its own previous loan stays 0: the link is
    // written on the new loan and must not be set on the one it closes.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vista_prestamos_datos_principales WHERE idprestamo = :p "
                                    "AND estadoregistro = 'Renovado' AND idprestamoant = 0"),
                     {{"p", anterior}}),
              1);
}

TEST_F(Prestamos, LoanPaymentCodes) {
    const int id = prestamo(10, "1000");
    ASSERT_GT(id, 0) << f().MensajeError.toStdString();
    // Of the 1,000 lent, 600 is returned here, which leaves 400 for the cases below. It also takes
    // payment number 1 for the repeated-number case.
    ASSERT_GT(pago(id, 1, "600"), 0) << f().MensajeError.toStdString();
    // The limit is tried on both sides: 600 + 400.0001 goes over 1,000 and is refused, 600 + 400
    // reaches it exactly and passes. The accepted payment must come last, as it uses up the
    // balance and number 2.
    const struct {
        int prestamo, numero;
        const char *capital;
        int codigo;
        const char *mensaje;
    } casos[] = {
        {0, 2, "1", -324, "Debe estar seleccionado el préstamo. "},
        {999999, 2, "1", -324, "Debe estar seleccionado el préstamo. "},
        {id, 0, "1", -325, "Debe indicar el número del pago. "},
        {id, 1, "1", -326, "Ya existe ese número de pago para ese préstamo. "},
        {id, 2, "400.0001", -327, "La cantidad pagada al capital sobrepasa la cantidad del préstamo. "},
        {id, 2, "400", 1, "Error desconocido. No se registró el pago del préstamo. "},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.codigo);
        const int r = pago(c.prestamo, c.numero, c.capital);
        if (c.codigo > 0) {
            EXPECT_GT(r, 0);
        } else {
            EXPECT_EQ(r, c.codigo);
        }
        EXPECT_EQ(f().MensajeError.toStdString(), c.mensaje);
    }
    // 1,000 less 600 and 400 of capital. The other amounts of each payment, such as the 100, must
    // not lower the balance, or it would end below zero.
    EXPECT_EQ(scalar(QStringLiteral("SELECT saldoapagar FROM vista_prestamos_datos_principales WHERE idprestamo = :p"),
                     {{"p", id}}),
              0);
    // The IVA rate, taken before the cheque by the method, lands in its column.
    EXPECT_EQ(scalar(QStringLiteral("SELECT MIN(porcentajeiva) FROM \"prestamos registro\" WHERE idprestamo = :p"),
                     {{"p", id}}),
              money("16").raw());
}

TEST_F(Prestamos, CreditLineStatementsAndTheirRemoval) {
    const int id = prestamo(20, "500000");
    ASSERT_GT(id, 0) << f().MensajeError.toStdString();
    // Stores statement 3 of the loan; the repeated number and the removals below depend on it.
    const int det = TfuncPrestamos(f()).AltaPrestamoDet(estado(id, 3));
    ASSERT_GT(det, 0) << f().MensajeError.toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT capital9 FROM \"prestamos detalles\" WHERE idprestamodetalle = :d"),
                     {{"d", det}}),
              money("9.99").raw());
    // The first case repeats the number on the same loan. In the second the number is free and the
    // loan does not exist, so the refusal comes from the missing loan.
    const struct {
        int prestamo, poliza, codigo;
        const char *mensaje;
    } altas[] = {
        {id, 3, -320, "Ya existe ese número de póliza. "},
        {999999, 4, -322, "No se pudo insertar el detalle del préstamo. "},
    };
    for (const auto &c : altas) {
        SCOPED_TRACE(c.poliza);
        EXPECT_EQ(TfuncPrestamos(f()).AltaPrestamoDet(estado(c.prestamo, c.poliza)), c.codigo);
        EXPECT_EQ(f().MensajeError.toStdString(), c.mensaje);
    }

    // The loan and the statement must match as a pair: a statement that exists is not removed
    // under another loan's id. The order matters, since the last case repeats the removal that has
    // just succeeded and must find nothing.
    const struct {
        int prestamo, detalle, codigo;
        const char *mensaje;
    } bajas[] = {
        {id, 999999, -300, "No se puede eliminar el detalle prestamo, no se encuentra. "},
        {999999, det, -300, "No se puede eliminar el detalle prestamo, no se encuentra. "},
        {id, det, 1, "Error desconocido. No se eliminó el detalle del prestamo. "},
        {id, det, -300, "No se puede eliminar el detalle prestamo, no se encuentra. "},
    };
    for (const auto &c : bajas) {
        SCOPED_TRACE(c.detalle);
        EXPECT_EQ(TfuncPrestamos(f()).EliminarPrestamoDetalle(c.prestamo, c.detalle), c.codigo);
        EXPECT_EQ(f().MensajeError.toStdString(), c.mensaje);
    }
    // Nothing is left in the whole table, so the additions refused above stored no statement
    // either.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM \"prestamos detalles\"")), 0);
}

TEST_F(Prestamos, LoansBetweenCompaniesNumbering) {
    // The linked ids all differ from each other, so a value stored in its neighbour's column can
    // be told apart when it is read back.
    auto mov = [&](int numero, const char *tipo) {
        TfuncPrestamos::PresEntreEmp m;
        m.idEmpresaLigada = 2;
        // The kind may carry an accent, as in Depósito, so the bytes are read as UTF-8; reading
        // them as Latin-1 would break that letter in two.
        m.tipoMov = QString::fromUtf8(tipo);
        m.numPoliza = numero;
        m.idCheque = 11;
        m.idDeudorDiv = 21;
        m.idDeudorDivReg = 22;
        m.idChequeEmpLiga = 31;
        m.idAcreedDivEmpLiga = 41;
        m.idAcreedDivRegEmpLiga = 42;
        m.fecha = qv::test::FechaPago;
        return TfuncPrestamos(f()).AltaPresEntreEmp(m);
    };
    const int primero = mov(5, "Retiro");
    ASSERT_GT(primero, 0) << f().MensajeError.toStdString();
    // Same number but another kind, and still refused: withdrawals and deposits share one
    // numbering.
    EXPECT_EQ(mov(5, "Depósito"), -320);
    EXPECT_EQ(f().MensajeError.toStdString(), "Ya existe ese número de póliza de préstamos entre empresas. ");
    // Number 0 takes the next one of the company.
    const int siguiente = mov(0, "Depósito");
    ASSERT_GT(siguiente, 0) << f().MensajeError.toStdString();
    // The highest number stored is 5, as the refused deposit took none, so the next one is 6.
    EXPECT_EQ(scalar(QStringLiteral("SELECT numpoliza FROM \"prestamos entre empresas\" WHERE idpresentreemp = :i"),
                     {{"i", siguiente}}),
              6);
    // Exactly the two accepted movements, and with 42 in its own column, which neither 41 nor any
    // other linked id would satisfy.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vista_prestamos_entre_empresas WHERE idempresaligada = 2 "
                                    "AND idacreedordivregempliga = 42")),
              2);
}

// A movement the table refuses for a cause other than its number (here a
// unique key of the test's own: one movement of each kind per linked company)
// answers its own code and message on both engines, the read that picks the
// code running after the refused row; and a save that holds a good movement
// before it, rolled back on that code, stores neither.
TEST_F(Prestamos, LoanBetweenCompaniesRefusedRowAnswersItsCodeAndTheSaveStoresNothing) {
    auto mov = [&](int numero, const QString &tipo) {
        TfuncPrestamos::PresEntreEmp m;
        m.idEmpresaLigada = 3;
        m.tipoMov = tipo;
        m.numPoliza = numero;
        m.fecha = qv::test::FechaPago;
        return TfuncPrestamos(f()).AltaPresEntreEmp(m);
    };
    // Made on the same connection the movements use. From here on a second Retiro for company 3
    // breaks the key whatever its number, which is a cause that a check on the number alone cannot
    // foresee.
    f().Conexion().execute(
        QStringLiteral("CREATE UNIQUE INDEX prueba_un_tipo ON \"prestamos entre empresas\" (idempresaligada, tipomov)"));
    {
        // The block sets how long the unit lives: the counts after it are read with the
        // transaction already over, so they show what was really stored.
        qv::db::Transaction unidad(f().Conexion());
        ASSERT_GT(mov(7, QStringLiteral("Retiro")), 0) << f().MensajeError.toStdString();
        // Number 8 is free, so the refusal is not -320. It comes from the table itself when the
        // row is inserted, and must come back as a code and not as an exception that leaves the
        // caller.
        EXPECT_EQ(mov(8, QStringLiteral("Retiro")), -321);
        EXPECT_EQ(f().MensajeError.toStdString(),
                  "Hubo un error al guardar el documento de préstamos entre empresas. ");
        // The session still reads inside the unit.
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM \"prestamos entre empresas\" WHERE idempresaligada = 3")),
                  1);
        // The code alone undoes nothing: movement 7 is still in the unit, as the count just above
        // shows, until the caller rolls back.
        unidad.rollback();
    }
    // Number 7 is free again after the rollback, which is why the next step can register it once
    // more.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM \"prestamos entre empresas\" WHERE idempresaligada = 3")), 0);
    // The same refusal with no unit around: its code, nothing more stored.
    ASSERT_GT(mov(7, QStringLiteral("Retiro")), 0) << f().MensajeError.toStdString();
    EXPECT_EQ(mov(9, QStringLiteral("Retiro")), -321);
    EXPECT_EQ(f().MensajeError.toStdString(), "Hubo un error al guardar el documento de préstamos entre empresas. ");
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM \"prestamos entre empresas\" WHERE idempresaligada = 3")), 1);
}

// --- Depreciation ---------------------------------------------------------------

TEST_F(Activos, DepreciationOfACarWorkedOutByHand) {
    // A car of 175,000.00 bought in March 2024 and used from April: 25 % a
    // year is 43,750.00, 3,645.8333 a month, posted as 3,645.83 for 47 months
    // and the 3,645.99 left in the 48th (March 2028).
    const int car = compra(autos_, 701, "175000", QDate(2024, 3, 15), QDate(2024, 4, 1));

    // The run starts in January, before the car was bought. Months without use are no error: the
    // run returns 1 and simply posts nothing for them.
    EXPECT_EQ(TfuncActivos(f()).GenerarPolDepActivos(1, 2024, 1, 6), 1);
    EXPECT_EQ(f().MensajeError.toStdString(),
              "Error desconocido. Error al ejecutar las depreciaciones de los activos. ");
    // The car was bought on 15 March but is used from 1 April. The depreciation counts from the
    // use, so the month of purchase has neither a control row nor lines.
    EXPECT_EQ(control(car, 2024, 3), QStringLiteral("(sin fila)"));  // not in use yet
    EXPECT_EQ(lineas(car, 2024, 3), QStringList());
    const QStringList abril = {QStringLiteral("Cargo DEPRECIACIONES ACTIVO FIJO/AUTOMOVILES 3645.83"),
                               QStringLiteral("Abono DEP ACUM EQUIPO DE TRANSPORTE/AUTOMOVILES 3645.83")};
    EXPECT_EQ(lineas(car, 2024, 4), abril);
    // 48 months in total is 100 / 25 years times 12. June is the third month of use, and the row
    // accumulates the year up to its own month: 3 x 3,645.83 = 10,937.49. The sums use the rounded
    // monthly amount, not 3,645.8333.
    EXPECT_EQ(control(car, 2024, 6),
              QStringLiteral("moi 175000.00 25.00% mensual 3645.83 meses 48/0/3 ejercicio 10937.49 anterior 0.00 "
                             "fecha 2024-06-30"));

    // Running the months again replaces them.
    EXPECT_EQ(TfuncActivos(f()).GenerarPolDepActivos(1, 2024, 4, 12), 1);
    // Still two lines in April after the second run; a run that added to the first one would give
    // four.
    EXPECT_EQ(lineas(car, 2024, 4), abril);
    // April to December are 9 months: 9 x 3,645.83 = 32,812.47. Nothing is carried over yet, as
    // the car had no use before this year.
    EXPECT_EQ(control(car, 2024, 12),
              QStringLiteral("moi 175000.00 25.00% mensual 3645.83 meses 48/0/9 ejercicio 32812.47 anterior 0.00 "
                             "fecha 2024-12-31"));

    // The next year starts from what December left.
    EXPECT_EQ(TfuncActivos(f()).GenerarPolDepActivos(1, 2025, 1, 1), 1);
    // The 9 months and 32,812.47 of 2024 move to the earlier part, and the year's own count starts
    // again at 1.
    EXPECT_EQ(control(car, 2025, 1),
              QStringLiteral("moi 175000.00 25.00% mensual 3645.83 meses 48/9/1 ejercicio 3645.83 anterior 32812.47 "
                             "fecha 2025-01-31"));

    // The last month takes the rest of the cost, and nothing comes after it.
    EXPECT_EQ(TfuncActivos(f()).GenerarPolDepActivos(1, 2028, 1, 12), 1);
    // 47 months at 3,645.83 make 171,354.01, so the last one posts 3,645.99 to reach 175,000.00
    // exactly. The cents lost by rounding are settled here and not spread over the months.
    EXPECT_EQ(lineas(car, 2028, 3),
              QStringList({QStringLiteral("Cargo DEPRECIACIONES ACTIVO FIJO/AUTOMOVILES 3645.99"),
                           QStringLiteral("Abono DEP ACUM EQUIPO DE TRANSPORTE/AUTOMOVILES 3645.99")}));
    // February 2025 to December 2027 were never run, yet 45 earlier months are counted: 9 of 2024
    // and 36 of the three years after. The earlier amount is therefore worked out from the months
    // of use, 45 x 3,645.83 = 164,062.35, and not summed from stored rows. With the year's
    // 10,937.65 it gives the full 175,000.00.
    EXPECT_EQ(control(car, 2028, 3),
              QStringLiteral("moi 175000.00 25.00% mensual 3645.83 meses 48/45/3 ejercicio 10937.65 anterior 164062.35 "
                             "fecha 2028-03-31"));
    // With the cost used up, April has no lines and no control row, not a line of zero.
    EXPECT_EQ(lineas(car, 2028, 4), QStringList());
    EXPECT_EQ(control(car, 2028, 4), QStringLiteral("(sin fila)"));
    cuadra();
}

// The month's lines go to the ledger in one packed posting: each is stored
// column for column as the single posting of the same values stores it, the
// asset's description with accents and emoji, the last day of the month,
// the asset's number as the document's.
TEST_F(Activos, DepreciationLinesAsTheirSinglePostings) {
    const int car = compra(autos_, 901, "175000", QDate(2024, 3, 15), QDate(2024, 4, 1));
    const QString descripcion = QStringLiteral("Camión «rojo» ñandú 🚚");
    // The text is changed after the registration, so the run must take the description as it
    // stands when it runs. Accents and an emoji would show any loss of characters on the way
    // through the packed posting.
    exec(QStringLiteral("UPDATE activos SET descripcion = :d WHERE idactivo = :a"), {{"d", descripcion}, {"a", car}});
    ASSERT_EQ(TfuncActivos(f()).GenerarPolDepActivos(1, 2024, 4, 4), 1) << f().MensajeError.toStdString();
    // Every column but the row's id, the movement's number and the moment
    // it was written; a NULL told from an empty text.
    const auto filas = [&](const QString &donde, std::initializer_list<std::pair<const char *, QVariant>> valores) {
        // Turns whole rows into text, without naming the columns, so a column added to the ledger
        // later is compared too. The condition is built into the query, while its values are bound
        // by name.
        qv::db::Query q(business(),
                        QStringLiteral("SELECT * FROM contabilidad WHERE %1 ORDER BY idcontabilidad").arg(donde));
        for (const auto &[n, v] : valores) q.bind(QString::fromLatin1(n), v);
        return qv::test::filasComoTexto(q, {"idcontabilidad", "nummovimiento", "fechacreado"});
    };
    const QStringList corrida = filas(QStringLiteral("documento = 'Activo' AND iddocumento = :a AND ejercicio = 2024 "
                                                     "AND mes = 4"),
                                      {{"a", car}});
    // Must hold before first() below is used, and also makes sure the final comparison is not
    // between two empty lists.
    ASSERT_EQ(corrida.size(), 2);
    EXPECT_TRUE(corrida.first().contains(QStringLiteral("descripcion=Depreciación ") + descripcion));

    // The same lines posted one by one, on the accounts the run chose.
    qv::db::Query cuentas(business(), QStringLiteral("SELECT tipomovimiento, idcuentacontable FROM contabilidad WHERE "
                                                     "documento = 'Activo' AND iddocumento = :a AND ejercicio = 2024 "
                                                     "AND mes = 4 ORDER BY idcontabilidad"));
    // Only the kind and the account are taken from the run; the remaining values are written out
    // by hand below. The comparison therefore does not check which accounts were chosen, which is
    // left to the tests that name them.
    cuentas.bind(QStringLiteral("a"), car);
    std::vector<Tfunc::MovimientoContable> solas;
    for (cuentas.open(); !cuentas.eof(); cuentas.next()) {
        Tfunc::MovimientoContable m;
        m.idEmpresa = 1;
        // A number of the test's own, far from the run's, by which the single postings are picked
        // out at the end. Both postings carry the same documento and month, so those could not
        // tell them apart.
        m.numMovimiento = 990001;
        m.tipoMovimiento = cuentas.field(QStringLiteral("tipomovimiento")).asString();
        m.idCuentaContable = cuentas.field(QStringLiteral("idcuentacontable")).asInteger();
        m.importe = money("3645.83");
        m.idDocumento = car;
        m.documento = QStringLiteral("Activo");
        m.tipoPoliza = QStringLiteral("Cierre Mes");
        // The voucher's number is the month, and the date below is that month's last day, whatever
        // day the run is made.
        m.numPoliza = 4;
        m.fecha = QDateTime(QDate(2024, 4, 30), QTime(0, 0));
        m.ejercicio = 2024;
        m.mes = 4;
        m.descripcion = QStringLiteral("Depreciación ") + descripcion;
        m.numDocumento = QStringLiteral("901");
        m.tipoCambio = qv::Rate::fromDouble(1.0);
        solas.push_back(m);
    }
    // The rows are all in memory by now, so the cursor is closed before the postings write to the
    // same table it was reading.
    cuentas.close();
    // Test data written line by line: each line alone is an entry that does not balance, on purpose.
    qv::procedures::DescuadreDeliberado lineaSuelta558(f().Conexion());
    // Posted in the order the run stored them, as the query read them by idcontabilidad. The final
    // comparison goes row by row, so that order must be kept.
    for (const Tfunc::MovimientoContable &m : solas) ASSERT_GT(f().AltaContabilidad(m), 0);
    EXPECT_EQ(filas(QStringLiteral("nummovimiento = 990001"), {}), corrida);
}

// Several assets of different types, bought and put to use on different
// days, over months some of them have not reached: each line is stored as
// the single posting of its own asset's values (description, number,
// accounts) and its month's (day, period, movement), and each control row
// carries its own asset's dates and its month's movement.
TEST_F(Activos, SeveralAssetsAndMonthsEachWithTheirOwnValues) {
    qv::test::librosRotosAProposito(
        "escribe a mano líneas contables sin su contrapartida, facturas sin el saldo o el registro que les corresponde "
        "para lo que prueba");
    // importe and inicio are the answers worked out by hand: the monthly amount and the first
    // month that is depreciated. uso is only the day the asset was put to use, and the two dates
    // can fall in different months.
    struct Compra {
        int tipo, numero;
        const char *costo, *descripcion, *importe;
        QDate fecha, uso, inicio;
    };
    // The laptop, used from 10 February, starts on 1 March: use that begins within a month counts
    // from the next one, while use from the 1st counts at once. The amounts are the yearly rate
    // over twelve: 25 % of 120,000 is 30,000, or 2,500.00 a month, and 30 % of 20,000 is 6,000, or
    // 500.00.
    const Compra compras[] = {
        {autos_, 911, "175000", "Camión «rojo» ñandú 🚚", "3645.83", QDate(2024, 3, 15), QDate(2024, 4, 1),
         QDate(2024, 4, 1)},
        {computo_, 912, "20000", "Laptop 中文 'comillas'", "500.00", QDate(2024, 1, 5), QDate(2024, 2, 10),
         QDate(2024, 3, 1)},
        {autos_, 913, "120000", "Camioneta", "2500.00", QDate(2023, 11, 30), QDate(2023, 12, 1), QDate(2023, 12, 1)},
    };
    std::vector<int> ids;
    for (const Compra &c : compras) {
        const int id = compra(c.tipo, c.numero, c.costo, c.fecha, c.uso);
        exec(QStringLiteral("UPDATE activos SET descripcion = :d WHERE idactivo = :a"),
             {{"d", QString::fromUtf8(c.descripcion)}, {"a", id}});
        // Kept in the order of compras, so that ids[k] is the asset of compras[k] in the loops
        // below.
        ids.push_back(id);
    }
    // A later invoice naming the car again leaves its purchase (cost and
    // date) as the first invoice says; an asset whose invoice was cancelled
    // is not depreciated.
    linea(factura("50000", QStringLiteral("Proveedor")), ids[0],
          f().IDCuentaPorNomFijo(QStringLiteral("EQUIPO DE TRANSPORTE")), "50000");
    // Apart from its state it is fit for depreciation from February, so its absence from the
    // results can only come from the cancelled invoice.
    const int cancelado = compra(computo_, 914, "30000", QDate(2024, 1, 5), QDate(2024, 2, 1));
    exec(QStringLiteral("UPDATE facturas SET estadofactura = 'Cancelado' WHERE idfactura = :f"),
         {{"f", facturas_[cancelado]}});
    ASSERT_EQ(TfuncActivos(f()).GenerarPolDepActivos(1, 2024, 2, 5), 1) << f().MensajeError.toStdString();

    // Sorted by asset and month before the row id, so the two sets compare equal whatever order
    // the run goes through assets and months. Only the order of Cargo and Abono within one asset
    // and month still depends on how they were written.
    const auto filas = [&](const QString &donde) {
        qv::db::Query q(business(), QStringLiteral("SELECT * FROM contabilidad WHERE %1 ORDER BY iddocumento, mes, "
                                                   "idcontabilidad")
                                        .arg(donde));
        return qv::test::filasComoTexto(q, {"idcontabilidad", "nummovimiento", "fechacreado"});
    };
    // Not limited to the three assets on purpose: the count that follows, 18 lines, would also
    // grow if the cancelled laptop or the car's second invoice had been depreciated. The car gives
    // 2 months, the laptop 3 and the van 4, with two lines each.
    const QStringList corrida = filas(QStringLiteral("documento = 'Activo' AND ejercicio = 2024"));
    // The car from April, the laptop from March, the van all four months.
    ASSERT_EQ(corrida.size(), 2 * (2 + 3 + 4));
    // One movement a month, shared by every asset's lines and control row.
    std::map<int, qint64> movimientoDelMes;
    {
        qv::db::Query q(business(), QStringLiteral("SELECT DISTINCT mes, nummovimiento FROM contabilidad WHERE "
                                                   "documento = 'Activo' AND ejercicio = 2024"));
        for (q.open(); !q.eof(); q.next()) {
            const int mes = int(q.field(QStringLiteral("mes")).asInt64());
            // The query returns distinct pairs of month and number, so a month split over two
            // movements appears twice and is caught here.
            EXPECT_EQ(movimientoDelMes.count(mes), 0u) << "mes " << mes;
            movimientoDelMes[mes] = q.field(QStringLiteral("nummovimiento")).asInt64();
        }
    }
    // February to May. It also makes sure that the lookups with [] further down find a stored
    // number and do not insert a 0.
    ASSERT_EQ(movimientoDelMes.size(), 4u);

    EXPECT_EQ(lineas(ids[1], 2024, 3),
              QStringList({QStringLiteral("Cargo DEPRECIACIONES ACTIVO FIJO/EQUIPO DE COMPUTO 500.00"),
                           QStringLiteral("Abono DEP ACUM EQUIPO DE COMPUTO/EQUIPO DE COMPUTO 500.00")}));
    EXPECT_EQ(lineas(ids[2], 2024, 5),
              QStringList({QStringLiteral("Cargo DEPRECIACIONES ACTIVO FIJO/AUTOMOVILES 2500.00"),
                           QStringLiteral("Abono DEP ACUM EQUIPO DE TRANSPORTE/AUTOMOVILES 2500.00")}));

    // The same lines posted one by one, on the accounts the run chose for
    // each asset (the type's subaccounts, checked by name above).
    int mov = 991000;
    for (std::size_t k = 0; k < std::size(compras); ++k) {
        const Compra &c = compras[k];
        for (int mes = 2; mes <= 5; ++mes) {
            // Months before the asset's start have no line in the run, so none is posted by hand;
            // otherwise the two sets would differ in size.
            if (QDate(2024, mes, 1) < c.inicio) continue;
            // Cargo first, as the run writes it: within an asset and month the rows are compared
            // in the order they were stored.
            for (const char *tipo : {"Cargo", "Abono"}) {
                Tfunc::MovimientoContable m;
                m.idEmpresa = 1;
                // Counts up from 991001, so that the condition on numbers above 991000 finds these
                // postings and not the run's. Each line has a number of its own here, which is why
                // that column is left out of the comparison.
                m.numMovimiento = ++mov;
                m.tipoMovimiento = QString::fromLatin1(tipo);
                // MIN only serves to get one value out of several months: an asset's lines of one
                // kind are expected on the same account in all of them. Were they not, the rows
                // compared at the end would differ.
                m.idCuentaContable = int(scalar(QStringLiteral("SELECT MIN(idcuentacontable) FROM contabilidad WHERE "
                                                               "documento = 'Activo' AND iddocumento = :a AND "
                                                               "tipomovimiento = :t"),
                                                {{"a", ids[k]}, {"t", m.tipoMovimiento}}));
                m.importe = money(c.importe);
                m.idDocumento = ids[k];
                m.documento = QStringLiteral("Activo");
                m.tipoPoliza = QStringLiteral("Cierre Mes");
                m.numPoliza = mes;
                // First day of the month, plus one month, less one day: for February 2024 that is
                // 1 March less a day, the 29th, so leap years need no case of their own.
                m.fecha = QDateTime(QDate(2024, mes, 1).addMonths(1).addDays(-1), QTime(0, 0));
                m.ejercicio = 2024;
                m.mes = mes;
                m.descripcion = QStringLiteral("Depreciación ") + QString::fromUtf8(c.descripcion);
                m.numDocumento = QString::number(c.numero);
                m.tipoCambio = qv::Rate::fromDouble(1.0);
                // Test data written line by line: each line alone is an entry that does not balance, on purpose.
                qv::procedures::DescuadreDeliberado lineaSuelta653(f().Conexion());
                ASSERT_GT(f().AltaContabilidad(m), 0) << f().MensajeError.toStdString();
            }
        }
    }
    // Description, number, accounts, date and period are compared in one go, so a packed posting
    // that mixed up the values of two assets or two months would show here.
    EXPECT_EQ(filas(QStringLiteral("nummovimiento > 991000")), corrida);

    // Each control row: its asset's purchase and start, its month's last
    // day and movement.
    QStringList controles, esperados;
    {
        // Read from the table itself, as the start date and the movement are what is checked here.
        // The order by asset and month matches the loops that build the expected rows, because the
        // purchases were registered in the order of compras.
        qv::db::Query q(business(), QStringLiteral("SELECT idactivo, mes, fechacalculo, fechaadquisicion, "
                                                   "fechainiciodep, nummovimiento, usuario FROM \"activos "
                                                   "depreciaciones\" WHERE ejercicio = 2024 ORDER BY idactivo, mes"));
        const auto dia = [&q](const char *c) {
            return q.field(QString::fromLatin1(c)).asDateTime().date().toString(Qt::ISODate);
        };
        for (q.open(); !q.eof(); q.next())
            controles << QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
                             .arg(q.field(QStringLiteral("idactivo")).asInt64())
                             .arg(q.field(QStringLiteral("mes")).asInt64())
                             .arg(dia("fechacalculo"), dia("fechaadquisicion"), dia("fechainiciodep"))
                             .arg(q.field(QStringLiteral("nummovimiento")).asInt64())
                             .arg(q.field(QStringLiteral("usuario")).asString());
    }
    // The acquisition date comes from the first invoice, so the car must show 15 March 2024 even
    // though a second invoice names it. The start is the worked-out first month and not the day of
    // use: 1 March for the laptop, not 10 February.
    for (std::size_t k = 0; k < std::size(compras); ++k)
        for (int mes = 2; mes <= 5; ++mes)
            if (QDate(2024, mes, 1) >= compras[k].inicio)
                esperados << QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
                                 .arg(ids[k])
                                 .arg(mes)
                                 .arg(QDate(2024, mes, 1).addMonths(1).addDays(-1).toString(Qt::ISODate),
                                      compras[k].fecha.toString(Qt::ISODate), compras[k].inicio.toString(Qt::ISODate))
                                 .arg(movimientoDelMes[mes])
                                 .arg(QStringLiteral("prueba"));
    // Comparing the lists whole also catches a row too many, such as one for the cancelled laptop.
    EXPECT_EQ(controles, esperados);
}

TEST_F(Activos, DepreciationPostsEachMonthOnceAndBalanced) {
    // Above the car's deduction limit the rest of the price is a line of its
    // own: only the asset's line is depreciated.
    const int car = compra(autos_, 801, "175000", QDate(2024, 1, 20), QDate(2024, 2, 1), "47000");
    const int pc1 = compra(computo_, 802, "20000", QDate(2024, 1, 5), QDate(2024, 2, 1));
    const int pc2 = compra(computo_, 803, "999.99", QDate(2024, 1, 5), QDate(2024, 2, 1));
    // Land has the same dates as the computers, so if it is not depreciated that is due to its
    // type and not to its use.
    const int land = compra(terrenos_, 804, "900000", QDate(2024, 1, 5), QDate(2024, 2, 1));

    // The second pass repeats the same run and must find the same counts, since the months are
    // replaced and not added to.
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        ASSERT_EQ(TfuncActivos(f()).GenerarPolDepActivos(1, 2024, 2, 3), 1) << f().MensajeError.toStdString();
        // One movement a month holding every asset's lines.
        EXPECT_EQ(
            scalar(QStringLiteral("SELECT COUNT(DISTINCT nummovimiento) FROM contabilidad WHERE documento = 'Activo'")),
            2);
        // Two months, two lines and three assets: 12 lines. The land is the fourth asset and adds
        // none, and there is one control row per asset and month, 6 in all.
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM contabilidad WHERE documento = 'Activo'")), 2 * 2 * 3);
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM \"activos depreciaciones\"")), 2 * 3);
    }
    // 30 % of 20,000.00 is 500.00 a month; of 999.99, 24.99975 → 25.00.
    EXPECT_EQ(lineas(pc1, 2024, 2),
              QStringList({QStringLiteral("Cargo DEPRECIACIONES ACTIVO FIJO/EQUIPO DE COMPUTO 500.00"),
                           QStringLiteral("Abono DEP ACUM EQUIPO DE COMPUTO/EQUIPO DE COMPUTO 500.00")}));
    EXPECT_EQ(lineas(pc2, 2024, 3),
              QStringList({QStringLiteral("Cargo DEPRECIACIONES ACTIVO FIJO/EQUIPO DE COMPUTO 25.00"),
                           QStringLiteral("Abono DEP ACUM EQUIPO DE COMPUTO/EQUIPO DE COMPUTO 25.00")}));
    // value(0) is the Cargo line, and gives an empty text instead of failing on an index if there
    // is no line.
    EXPECT_EQ(lineas(car, 2024, 2).value(0), QStringLiteral("Cargo DEPRECIACIONES ACTIVO FIJO/AUTOMOVILES 3645.83"));
    // The first 40 characters end right after the word meses, so only the cost, the rate and the
    // monthly amount are compared, not the counts that follow.
    EXPECT_EQ(control(pc1, 2024, 3).left(40), QStringLiteral("moi 20000.00 30.00% mensual 500.00 meses"));
    EXPECT_TRUE(lineas(land, 2024, 2).isEmpty());
    EXPECT_EQ(control(land, 2024, 2), QStringLiteral("(sin fila)"));
    // Balancing only sets the two sides against each other, so the amounts are also compared with
    // the control rows. Those accumulate over the year, hence only March's are summed: 2 x
    // 3,645.83 + 2 x 500.00 + 2 x 25.00 = 8,341.66. Adding February's would count that month
    // twice.
    cuadra();
    // The ledger's depreciation of the year is what the control rows say.
    EXPECT_EQ(scalar(QStringLiteral(
                  "SELECT SUM(importe) FROM contabilidad WHERE documento = 'Activo' AND tipomovimiento = 'Abono'")),
              scalar(QStringLiteral("SELECT SUM(depejercicioc) FROM \"activos depreciaciones\" WHERE mes = 3")));
}

TEST_F(Activos, DeletingThePurchaseRemovesTheAssetAndItsDepreciation) {
    // Bought with a second, non-deductible line, so the invoice being deleted names the car twice.
    const int car = compra(autos_, 851, "175000", QDate(2024, 1, 20), QDate(2024, 2, 1), "47000");
    const int pc = compra(computo_, 852, "20000", QDate(2024, 1, 5), QDate(2024, 2, 1));
    ASSERT_EQ(TfuncActivos(f()).GenerarPolDepActivos(1, 2024, 2, 4), 1) << f().MensajeError.toStdString();
    // Makes sure that there is something to delete; otherwise the empty lists expected below would
    // prove nothing.
    ASSERT_EQ(lineas(car, 2024, 3).size(), 2);

    EXPECT_GT(f().EliminarFactura(facturas_[car]), 0) << f().MensajeError.toStdString();
    for (int mes = 2; mes <= 4; ++mes) EXPECT_EQ(lineas(car, 2024, mes), QStringList()) << mes;
    // The asset, its detail and its control rows must all go, as a row left behind would refer to
    // an asset that no longer exists.
    for (const char *tabla : {"activos", "activos detalle", "activos depreciaciones"})
        EXPECT_EQ(
            scalar(QStringLiteral("SELECT COUNT(*) FROM \"%1\" WHERE idactivo = :a").arg(QString::fromLatin1(tabla)),
                   {{"a", car}}),
            0)
            << tabla;
    // The other asset keeps its depreciation, and its months still balance.
    EXPECT_EQ(lineas(pc, 2024, 3).size(), 2);
    // One row for each of February, March and April: the deletion is limited to the car.
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT COUNT(*) FROM \"activos depreciaciones\" WHERE idactivo = :a"), {{"a", pc}}), 3);
    // Both assets share one movement a month, so deleting must take both sides of the car's entry
    // out of it. Removing only one would leave the computer's movements out of balance by
    // 3,645.83.
    cuadra();
}

// A closed month keeps the books it was closed with: a run that reaches it is
// refused as a whole, and the months run before stay as they were.
TEST_F(Activos, DepreciationRefusesAClosedMonth) {
    const int pc = compra(computo_, 951, "20000", QDate(2024, 1, 5), QDate(2024, 2, 1));
    // February is run while no month has been closed by the test, which gives the refused runs
    // something that they must leave alone.
    ASSERT_EQ(TfuncActivos(f()).GenerarPolDepActivos(1, 2024, 2, 2), 1) << f().MensajeError.toStdString();
    const QStringList febrero = lineas(pc, 2024, 2);
    ASSERT_EQ(febrero.size(), 2);
    // Removes any row the month may already have, so that the insert leaves a single one, and that
    // one closed.
    exec(QStringLiteral("DELETE FROM \"mes cierres\" WHERE idempresa = 1 AND ejercicio = 2024 AND mes = 3"));
    exec(QStringLiteral("INSERT INTO \"mes cierres\" (idempresa, ejercicio, mes, cerrado) VALUES (1, 2024, 3, 1)"));

    // The first range has the closed month in the middle, with open months on either side; the
    // second is the closed month alone. Both must be refused in full, so the check has to cover
    // the whole range before anything is written.
    for (const auto &[inicial, final] : {std::pair{2, 4}, std::pair{3, 3}}) {
        SCOPED_TRACE(inicial * 100 + final);
        EXPECT_EQ(TfuncActivos(f()).GenerarPolDepActivos(1, 2024, inicial, final), -310);
        EXPECT_EQ(f().MensajeError, QStringLiteral("Ya está cerrado el mes, no puede agregar más información. "));
    }
    // The run from 2 to 4 included February, which is open, and would have redone it. Its lines
    // are still those of the first run, and March has none.
    EXPECT_EQ(lineas(pc, 2024, 2), febrero);
    EXPECT_EQ(lineas(pc, 2024, 3), QStringList());
    // Only February's control row: neither the closed March nor April, which comes after it, left
    // one.
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT COUNT(*) FROM \"activos depreciaciones\" WHERE idactivo = :a"), {{"a", pc}}), 1);
    // Another company's closed month is not this company's.
    exec(QStringLiteral(
        "UPDATE \"mes cierres\" SET idempresa = 2 WHERE idempresa = 1 AND ejercicio = 2024 AND mes = 3"));
    EXPECT_EQ(TfuncActivos(f()).GenerarPolDepActivos(1, 2024, 3, 3), 1) << f().MensajeError.toStdString();
}

TEST_F(Activos, DepreciationRefusals) {
    compra(computo_, 901, "20000", QDate(2024, 1, 5), QDate(2024, 2, 1));
    // Month 0, month 13 and a range that ends before it starts all give -3. The message is the one
    // that successful runs leave too, so only the code tells them apart.
    const struct { int inicial, final, codigo; } meses[] = {{0, 3, -3}, {1, 13, -3}, {5, 4, -3}};
    for (const auto &m : meses) {
        SCOPED_TRACE(m.inicial * 100 + m.final);
        EXPECT_EQ(TfuncActivos(f()).GenerarPolDepActivos(1, 2024, m.inicial, m.final), m.codigo);
        EXPECT_EQ(f().MensajeError.toStdString(),
                  "Error desconocido. Error al ejecutar las depreciaciones de los activos. ");
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM contabilidad WHERE documento = 'Activo'")), 0);

    // A missing accumulated-depreciation account refuses the run and leaves
    // an earlier run as it was.
    ASSERT_EQ(TfuncActivos(f()).GenerarPolDepActivos(1, 2024, 2, 2), 1);
    // Taken after a good run of February, so the refusals below can be shown to keep what was
    // there, and not just to add nothing.
    const qint64 antes = scalar(QStringLiteral("SELECT COUNT(*) FROM contabilidad WHERE documento = 'Activo'"));
    exec(
        QStringLiteral("UPDATE \"catalogo cuentas contables\" SET nomcuentafijo = 'OTRA' "
                       "WHERE nomcuentafijo = 'DEP ACUM EQUIPO DE COMPUTO'"));
    // The rerun would replace February. It must find out about the missing account before the old
    // lines go, or undo their removal; the count that follows shows they are still there.
    EXPECT_EQ(TfuncActivos(f()).GenerarPolDepActivos(1, 2024, 2, 2), -5);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM contabilidad WHERE documento = 'Activo'")), antes);

    // An asset invoice line whose asset is gone.
    exec(QStringLiteral("INSERT INTO \"facturas detalles\" (idfactura, idactivo, subtotal) VALUES (:f, 999999, 1)"),
         {{"f", factura("1", QStringLiteral("Proveedor"))}});
    // The renamed account has not been put back, so both faults are present and -309 is the
    // answer: the missing asset is reported ahead of the missing account. Swapping those checks
    // would change the code expected here.
    EXPECT_EQ(TfuncActivos(f()).GenerarPolDepActivos(1, 2024, 2, 2), -309);
    EXPECT_EQ(f().MensajeError.toStdString(), "No se localizó el activo de la factura. ");
    // One broken invoice line refuses the whole run, even for the computer that is in order, and
    // February keeps its lines.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM contabilidad WHERE documento = 'Activo'")), antes);
}

}  // namespace
