// Petty cash: numbering and refusals, the reimbursement's movement through
// its changes (total, receipt removal, date, number), driver settlements with
// what their save applied, cheque expenses and non-deductible types.
#include "platform/db/Transaction.h"
#include "tests/data/documentos/CajaImpuestosFixture.h"

using qv::Currency;
using qv::test::FechaPago;
using qv::test::money;

namespace {

// Default date of the reimbursements built here. Its month is what the expected texts show as "3",
// and numbers are unique within a month, so tests that need a clash stay on this date and tests
// that need none move to April.
const QDateTime Marzo(QDate(2024, 3, 10), QTime(9, 0));

class CajaChica : public qv::test::CajaImpuestosDb {
protected:
    void SetUp() override {
        CajaImpuestosDb::SetUp();
        // A skip raised in the base SetUp only leaves that function, so control comes back here.
        // Without this return the lookups below would run with no database prepared.
        if (IsSkipped()) return;
        // The ids are looked up before each test because they belong to the database in use.
        // cajas_ takes the credit of a reimbursement's total; the other two take the cargos of its
        // receipts.
        cajas_ = subcuenta("ACREEDORES DIVERSOS", "CAJAS CHICAS");
        papeleria_ = subcuenta("GASTOS ADMINISTRATIVOS", "Papelería y artículos de oficina");
        iva_ = subcuenta("IVA POR RECUPERAR", "16");
    }

    // Amounts with no discount or retention: importe equals subtotal, and the total equals the
    // subtotal before retentions. With "100" and "16" the first pair is 100.00 and the second
    // 116.00.
    Tfunc::ImportesCaja importes(const char *subtotal, const char *iva) {
        Tfunc::ImportesCaja i;
        i.importe = i.subtotal = money(subtotal);
        i.iva = money(iva);
        i.subtotalAntRet = i.total = i.subtotal + i.iva;
        return i;
    }
    // One receipt line, used for petty cash and for cheque expenses alike: idDocumento is the id
    // of whichever header it hangs from. The uuid is left unset, so a test that needs a fiscal
    // folio assigns it afterwards.
    Tfunc::ComprobanteGasto comprobante(int idDocumento, int numero, const char *subtotal, const char *iva) {
        Tfunc::ComprobanteGasto c;
        c.idDocumento = idDocumento;
        c.numFactura = numero;
        c.descripcion = QStringLiteral("Pago fac %1").arg(numero);
        c.importe = c.subtotal = money(subtotal);
        c.iva = money(iva);
        // The rate stays at 16 even when the caller passes an IVA of "0"; the amount comes from
        // the argument and is not worked out from the rate.
        c.porcentajeIVA = money("16");
        c.subtotalAntRet = c.total = c.subtotal + c.iva;
        c.idCuentaContable = papeleria_;
        c.idCuentaIVA = iva_;
        return c;
    }

    // A new reimbursement saved as the petty-cash window saves it: header,
    // the credit of the total to "CAJAS CHICAS", then per receipt its line
    // and its expense and IVA cargos.  The receipts' line ids in `detalles`.
    int reembolso(int numero, std::initializer_list<std::pair<const char *, const char *>> recibos, int &movimiento,
                  std::vector<int> *detalles = nullptr, const QDateTime &fecha = Marzo) {
        // The header must carry the sum of its receipts, since a total that differs from the
        // detail is refused with -38. Receipts {1000, 160} and {500, 80} give subtotal 1,500, IVA
        // 240 and total 1,740.
        Tfunc::ImportesCaja total;
        for (const auto &[s, i] : recibos) {
            const Tfunc::ImportesCaja r = importes(s, i);
            total.importe += r.importe;
            total.subtotal += r.subtotal;
            total.iva += r.iva;
            total.subtotalAntRet += r.subtotalAntRet;
            total.total += r.total;
        }
        const int id = f().AltaCajaChica(1, 1, numero, 0, fecha, total);
        // EXPECT and not ASSERT: the fatal form returns without a value, which does not compile in
        // a function that returns int. A failure is therefore reported and the helper goes on.
        EXPECT_GT(id, 0) << f().MensajeError.toStdString();
        // One number is taken for the whole reimbursement and handed back to the caller. The
        // credit and the cargos share it, which is what lets a test read and balance the movement
        // as a unit.
        movimiento = f().SiguienteNumMovimiento();
        // The number is read back from the header because a numero of 0 is replaced on saving, and
        // the accounting lines have to carry the number really stored.
        const int num =
            int(scalar(QStringLiteral("SELECT numcajachica FROM \"caja chica\" WHERE idcajachica = :c"), {{"c", id}}));
        // The credit belongs to the whole reimbursement, so its detail id is 0; the cargos below
        // carry the id of their receipt. Removing one receipt can then take its own cargos and
        // leave the credit to be adjusted.
        linea(movimiento, "Abono", cajas_, total.total, id, "Caja", 0, 0, "", "Caja", num, fecha);
        int n = 0;
        for (const auto &[s, i] : recibos) {
            const int det = f().AltaCajaChicaDetalle(comprobante(id, ++n, s, i));
            EXPECT_GT(det, 0) << f().MensajeError.toStdString();
            linea(movimiento, "Cargo", papeleria_, money(s), id, "Caja", det, 0, "", "Caja", num, fecha);
            // A receipt without IVA posts a single cargo: {"10", "0"} gives one line of 10.00 and
            // no line of zero.
            if (!money(i).isZero())
                linea(movimiento, "Cargo", iva_, money(i), id, "Caja", det, 0, "", "Caja", num, fecha);
            // Ids are appended in receipt order, so det[1] is the second receipt. The vector is
            // not emptied first.
            if (detalles) detalles->push_back(det);
        }
        return id;
    }

    // Joins number, month, total, balance and state as the view reports them, so one comparison
    // covers the header and its payments: "7 3 1160.00 0.00 Pagado" is number 7 of March, fully
    // paid. A missing row gives "(no existe)", which is how the tests confirm a deletion.
    QString vista(int id) {
        qv::db::Query q(business(), QStringLiteral("SELECT numcajachica, mes, total, saldoapagar, estadoregistro FROM "
                                                   "vista_caja_chica WHERE idcajachica = :c"));
        q.bind(QStringLiteral("c"), id);
        q.open();
        if (q.eof()) return QStringLiteral("(no existe)");
        // The three texts go in through a single arg call, which replaces them in one pass; a
        // percent sign inside the state could not be taken for another placeholder.
        return QStringLiteral("%1 %2 %3 %4 %5")
            .arg(q.field(QStringLiteral("numcajachica")).asInt64())
            .arg(q.field(QStringLiteral("mes")).asInt64())
            .arg(q.field(QStringLiteral("total")).asCurrency().toString(2),
                 q.field(QStringLiteral("saldoapagar")).asCurrency().toString(2),
                 q.field(QStringLiteral("estadoregistro")).asString());
    }

    int cajas_ = 0, papeleria_ = 0, iva_ = 0;
};

// Numbers of 0 follow the month's; a number used in the month is refused,
// the same number in another month is not; lines need their header.
TEST_F(CajaChica, NumbersAndHeaderRefusals) {
    // The assigned number is not assumed to be 1. It is read into na, and the later expectations
    // are relative to it.
    const int a = f().AltaCajaChica(1, 1, 0, 0, Marzo, importes("100", "16"));
    ASSERT_GT(a, 0) << f().MensajeError.toStdString();
    const qint64 na =
        scalar(QStringLiteral("SELECT numcajachica FROM \"caja chica\" WHERE idcajachica = :c"), {{"c", a}});
    const int b = f().AltaCajaChica(1, 1, 0, 0, Marzo, importes("10", "0"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT numcajachica FROM \"caja chica\" WHERE idcajachica = :c"), {{"c", b}}),
              na + 1);
    EXPECT_EQ(vista(a).toStdString(), QStringLiteral("%1 3 116.00 116.00 Pendiente de pago").arg(na).toStdString());
    // Reuses na in April, where it is free. The same call dated in March is the first refusal of
    // the table below.
    EXPECT_GT(f().AltaCajaChica(1, 1, int(na), 0, QDateTime(QDate(2024, 4, 2), QTime(8, 0)), importes("5", "0")), 0);
    // A driver's settlements are numbered per driver.
    EXPECT_EQ(f().AltaCajaLiq(1, 1, int(na), 3, Marzo, importes("5", "0")) > 0, true) << f().MensajeError.toStdString();

    // Counted after the valid headers are in, so that the comparison at the end sees only what the
    // refused calls might have left behind.
    const qint64 antes = scalar(QStringLiteral("SELECT COUNT(*) FROM \"caja chica\""));
    struct Caso {
        // The calls are stored and run later, inside the loop. MensajeError holds the text of the
        // latest failure, so it has to be read right after its own call; running them while the
        // table is built would leave only the last text.
        std::function<int()> llamada;
        int codigo;
        const char *mensaje;
    };
    // Points at a header id that is not expected to exist. It is declared before the table because
    // the lambda holds it by reference.
    Tfunc::ComprobanteGasto huerfano = comprobante(999999, 1, "1", "0");
    const Caso casos[] = {
        {[&] { return f().AltaCajaChica(1, 1, int(na), 0, Marzo, importes("1", "0")); }, -224,
         "Ya se encuentra registrado ese número de reem. De caja chica. "},
        {[&] { return f().AltaCajaLiq(1, 1, int(na), 3, Marzo, importes("1", "0")); }, -224,
         "Ya se encuentra registrado ese número de reem. De caja chica. "},
        {[&] { return f().AltaCajaChicaDetalle(huerfano); }, -238, "No se pudo registrar el detalle de la caja chica."},
        {[&] { return f().EliminarCajaChica(999999); }, -240, "Error al eliminar la caja chica. "},
    };
    for (const Caso &c : casos) {
        EXPECT_EQ(c.llamada(), c.codigo);
        EXPECT_EQ(f().MensajeError.toStdString(), c.mensaje);
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM \"caja chica\"")), antes);
}

// Payment rows never exceed the balance; once paid by a cheque the
// reimbursement can be neither changed nor deleted.
TEST_F(CajaChica, PaymentRowsAndPaidDocuments) {
    int mov = 0;
    std::vector<int> det;
    const int id = reembolso(7, {{"1000", "160"}}, mov, &det);
    // The local variable already hides the fixture's cheque() inside its own initializer, hence
    // the explicit this->.
    const int cheque = f().AltaCheques(this->cheque("1160"));
    ASSERT_GT(cheque, 0) << f().MensajeError.toStdString();
    struct Caso {
        const char *importe;
        int codigo;
        const char *mensaje;
    };
    // The order matters because the rows act on one balance of 1,160.00. One cent more is refused
    // with -236 and leaves it intact; the exact amount brings it to zero; after that even 1.00
    // answers -237, already settled, and not -236, too large.
    const Caso casos[] = {
        {"1160.01", -236, "La cantidad pagada es mayor al saldo del documento. "},
        {"1160", 1, nullptr},
        {"1", -237, "El documento ya se encuentra saldado. "},
    };
    for (const Caso &c : casos) {
        const int r = f().AltaCajaChicaRegistro(id, FechaPago, QStringLiteral("Pagado"), QStringLiteral("Abono"),
                                                QStringLiteral("Cheque"), money(c.importe), Currency(), money("1160"),
                                                Currency(), cheque, 0, 0);
        // A positive code only marks the row as accepted: the call returns the new row's id, which
        // is not known beforehand. The null message of that row is not read on this branch.
        if (c.codigo > 0) {
            EXPECT_GT(r, 0) << f().MensajeError.toStdString();
        } else {
            EXPECT_EQ(r, c.codigo) << c.importe;
            EXPECT_EQ(f().MensajeError.toStdString(), c.mensaje);
        }
    }
    EXPECT_EQ(vista(id).toStdString(), "7 3 1160.00 0.00 Pagado");
    // Taken before the two deletions below, so an attempt that removed accounting lines before
    // noticing the cheque would show up as a lower count.
    const qint64 lineasAntes = scalar(QStringLiteral("SELECT COUNT(*) FROM contabilidad WHERE documento = 'Caja'"));
    const char *conCheques = "No se pudo eliminar la caja chica debido a que hay cheques relacionados a ella. ";
    EXPECT_EQ(f().EliminarCajaChica(id), -239);
    EXPECT_EQ(f().MensajeError.toStdString(), conCheques);
    EXPECT_EQ(f().EliminarCajaChicaDet(id, det[0]), -239);
    EXPECT_EQ(f().MensajeError.toStdString(), conCheques);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM contabilidad WHERE documento = 'Caja'")), lineasAntes);
    EXPECT_EQ(vista(id).toStdString(), "7 3 1160.00 0.00 Pagado");
}

// The refusals of a change, each with its text; none changes anything.
TEST_F(CajaChica, ChangeRefusals) {
    int mov = 0;
    const int id = reembolso(5, {{"1000", "160"}}, mov);
    // Holds number 6 in March, which makes it the clash for the -32 case, and later carries the
    // payment for the -34 case. It overwrites mov, which this test does not use.
    const int otro = reembolso(6, {{"10", "0"}}, mov);
    // Only the header is saved, with no accounting lines, so a change of total has no credit to
    // adjust and must answer -36.
    const int sinLinea = f().AltaCajaChica(1, 1, 9, 0, Marzo, importes("1", "0"));
    ASSERT_GT(sinLinea, 0);
    // A payment dated 15 March: the date cannot move past it.
    ASSERT_GT(
        f().AltaCajaChicaRegistro(otro, QDateTime(QDate(2024, 3, 15), QTime(0, 0)), QStringLiteral("Pendiente de Pago"),
                                  QStringLiteral("Abono"), QStringLiteral("Deudor Div"), money("1"), Currency(),
                                  Currency(), Currency(), 0, 0, 0),
        0)
        << f().MensajeError.toStdString();
    // Later than the 15 March payment, which is what makes the date change of `otro` fail with
    // -34.
    const QDateTime abril(QDate(2024, 4, 20), QTime(0, 0));
    struct Caso {
        int caja;
        const char *cambio;
        int numero;
        QDateTime fecha;
        const char *total;
        int codigo;
        const char *mensaje;
    };
    // Each row repeats the document's current values except for the one thing that should be
    // refused, so the code can be put down to that cause. In the -38 row the receipts add up to
    // 1,160.00 and the total given is one cent more; in the -30 row the values are right and only
    // the name of the change is unknown.
    const Caso casos[] = {
        {id, "NUMERO", 0, Marzo, "1160", -31, "Debe seleccionar un número de caja chica. "},
        {id, "NUMERO", 6, Marzo, "1160", -32, "Ya existe ese número de caja en el mes. "},
        {id, "FECHA", 5, QDateTime(QDate(1900, 1, 1), QTime(0, 0)), "1160", -33, "Debe seleccionar una fecha válida. "},
        {otro, "FECHA", 6, abril, "10", -34,
         "La fecha no es válida, ya que existen pagos con fecha anterior a la seleccionada. "},
        {sinLinea, "TOTAL", 9, Marzo, "1", -36, "No se encontró el movimiento de Contabilidad de cajas chicas. "},
        {id, "TOTALES", 5, Marzo, "1160.01", -38, "El total de la caja no coincide con el detalle, verifique. "},
        {id, "OTRO", 5, Marzo, "1160", -30, "Hubo errores en el registro de la caja chica. "},
    };
    // The full list of lines is kept, not a count, so a refusal that altered an amount or an
    // account would be noticed too.
    const QStringList antes = lineas(QStringLiteral("documento = 'Caja'"), {});
    for (const Caso &c : casos) {
        EXPECT_EQ(f().ModCajaChica(c.caja, QString::fromLatin1(c.cambio), c.numero, c.fecha, money(c.total)), c.codigo)
            << c.cambio << " " << c.codigo;
        EXPECT_EQ(f().MensajeError.toStdString(), c.mensaje);
    }
    EXPECT_EQ(lineas(QStringLiteral("documento = 'Caja'"), {}), antes);
    EXPECT_EQ(vista(id).toStdString(), "5 3 1160.00 1160.00 Pendiente de pago");
    // Without the "CAJAS CHICAS" subaccount nothing can be found.
    exec(QStringLiteral("UPDATE \"catalogo cuentas contables\" SET nomcuentafijo = 'OTRA' WHERE idcuentacontable = :c"),
         {{"c", cajas_}});
    // This comes last because renaming the subaccount affects any later lookup of it. The number,
    // date and total are the current ones, so the account is the only thing left to fail.
    EXPECT_EQ(f().ModCajaChica(id, QStringLiteral("TOTAL"), 5, Marzo, money("1160")), -35);
    EXPECT_EQ(f().MensajeError.toStdString(), "No se encontró la subcuenta de Cajas chicas. ");
}

// A reimbursement of receipts 1,160.00 and 580.00 through its life: its
// movement balances after each change, and deleting it leaves no line.
TEST_F(CajaChica, TheReimbursementsMovementFollowsEveryChange) {
    int mov = 0;
    std::vector<int> det;
    const int id = reembolso(7, {{"1000", "160"}, {"500", "80"}}, mov, &det);
    // Queries again each time it is called, so the expectations below see the movement as it
    // stands after the latest change.
    auto movimiento = [&] { return lineas(QStringLiteral("nummovimiento = :m"), {{"m", mov}}); };
    // The single credit of 1,740.00 equals the four cargos: 1,000 + 160 + 500 + 80.
    EXPECT_EQ(movimiento(),
              QStringList({l(cajas_, "Abono", "1740"), l(papeleria_, "Cargo", "1000"), l(iva_, "Cargo", "160"),
                           l(papeleria_, "Cargo", "500"), l(iva_, "Cargo", "80")}));
    EXPECT_TRUE(descuadre(mov).isZero());

    // Saved again with one more receipt: "TOTAL" answers the movement and
    // carries the new total; the receipt is posted under it.
    // One unit of work, as the save runs them: the total alone does not
    // balance until the receipt's lines are posted.
    {
        qv::db::Transaction unidad(business());
        // The new total is 1,740 plus the third receipt's 116, that is 1,856. This change answers
        // the movement number, needed to post the new lines under it, while "FECHA", "NUMERO" and
        // "TOTALES" answer 1.
        EXPECT_EQ(f().ModCajaChica(id, QStringLiteral("TOTAL"), 7, Marzo, money("1856")), mov);
        const int tercero = f().AltaCajaChicaDetalle(comprobante(id, 3, "100", "16"));
        ASSERT_GT(tercero, 0);
        linea(mov, "Cargo", papeleria_, money("100"), id, "Caja", tercero, 0, "", "Caja", 7, Marzo);
        linea(mov, "Cargo", iva_, money("16"), id, "Caja", tercero, 0, "", "Caja", 7, Marzo);
        // The unit ends before the balance is checked below, once both cargos of the third receipt
        // are posted.
        unidad.commit();
    }
    EXPECT_TRUE(descuadre(mov).isZero());
    EXPECT_EQ(vista(id).toStdString(), "7 3 1856.00 1856.00 Pendiente de pago");

    // Removing the second receipt takes its lines, and the credit follows.
    EXPECT_EQ(f().EliminarCajaChicaDet(id, det[1]), 1) << f().MensajeError.toStdString();
    // The second receipt was worth 580, so the credit goes from 1,856 to 1,276, which is again the
    // sum of the cargos left: 1,000 + 160 + 100 + 16.
    EXPECT_EQ(movimiento(),
              QStringList({l(cajas_, "Abono", "1276"), l(papeleria_, "Cargo", "1000"), l(iva_, "Cargo", "160"),
                           l(papeleria_, "Cargo", "100"), l(iva_, "Cargo", "16")}));
    EXPECT_TRUE(descuadre(mov).isZero());
    EXPECT_EQ(vista(id).toStdString(), "7 3 1276.00 1276.00 Pendiente de pago");
    // The subtotal must be that of the remaining receipts, 1,000 + 100. Taking 500 off the 1,500
    // saved at first would give 1,000, because the "TOTAL" change passed only a total. The column
    // is compared in Currency's raw integer units.
    EXPECT_EQ(scalar(QStringLiteral("SELECT subtotal FROM \"caja chica\" WHERE idcajachica = :c"), {{"c", id}}),
              money("1100").raw());

    // New date in April and a new number: the header and every line move.
    const QDateTime abril(QDate(2024, 4, 2), QTime(9, 0));
    // The call takes number, date and total together whatever the change is. Here the number is
    // still 7; the next call passes the April date already stored along with the new number 12.
    EXPECT_EQ(f().ModCajaChica(id, QStringLiteral("FECHA"), 7, abril, money("1276")), 1)
        << f().MensajeError.toStdString();
    EXPECT_EQ(f().ModCajaChica(id, QStringLiteral("NUMERO"), 12, abril, money("1276")), 1)
        << f().MensajeError.toStdString();
    // Accepted because the total matches the receipts to the cent; this is the counterpart of the
    // -38 refusal.
    EXPECT_EQ(f().ModCajaChica(id, QStringLiteral("TOTALES"), 12, abril, money("1276")), 1)
        << f().MensajeError.toStdString();
    EXPECT_EQ(vista(id).toStdString(), "12 4 1276.00 1276.00 Pendiente de pago");
    // Counts the lines that did not follow, so zero is the expected answer. The description is
    // built from month and number, "Caja: 4 - 12", and would be left stale if a change updated
    // only the columns.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM contabilidad WHERE nummovimiento = :m AND (mes <> 4 "
                                    "OR numpoliza <> 12 OR descripcion <> 'Caja: 4 - 12')"),
                     {{"m", mov}}),
              0);
    // Changes rewrite the lines in place: the movement keeps the number it was given when the
    // reimbursement was saved.
    EXPECT_EQ(f().NumMovimientoCaja(id), mov);

    EXPECT_EQ(f().EliminarCajaChica(id), 1) << f().MensajeError.toStdString();
    EXPECT_EQ(vista(id).toStdString(), "(no existe)");
    EXPECT_TRUE(movimiento().isEmpty());
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT COUNT(*) FROM \"caja chica detalles\" WHERE idcajachica = :c"), {{"c", id}}), 0);
}

// A driver settlement whose save applied an advance to a sundry-debtor
// document and carried its balance to a creditor document: deleting it
// removes both applications and every line that names it.
TEST_F(CajaChica, DeletingASettlementUndoesWhatItsSaveApplied) {
    // Number 0 asks for the next one of driver 3, which the later check expects to be 1. The 3 in
    // that expected text is the month of March, not the driver.
    const int id = f().AltaCajaLiq(1, 1, 0, 3, Marzo, importes("1000", "0"));
    ASSERT_GT(id, 0) << f().MensajeError.toStdString();
    const int mov = f().SiguienteNumMovimiento();
    // The same name is used under two parent accounts, so the driver has one account as debtor and
    // another as creditor.
    const int deudor = subcuenta("DEUDORES VARIOS", "Chofer de prueba");
    const int acreedor = subcuenta("ACREEDORES DIVERSOS", "Chofer de prueba");
    // This document stands by itself: it is dated before the settlement and holds no reference to
    // it. Deleting the settlement must therefore take away the application and keep the document.
    const qint64 dd =
        insertId(QStringLiteral("INSERT INTO \"deudores diversos\" (idempresa, idsucursal, idcuentacontable, "
                                "numdocumento, ejercicio, mes, fecha, totalpagar) VALUES (1, 1, :c, 9901, 2024, "
                                "3, '2024-03-01', :t)"),
                 "iddeudordiverso", {{"c", deudor}, {"t", QVariant::fromValue(money("300").raw())}});
    // The application is recorded on both sides: here in the debtor document's register, naming
    // the settlement in the last argument, and next in the settlement's register, naming the
    // debtor document. Undoing it means removing both rows.
    ASSERT_GT(f().AltaDeudoresDiversosRegistro(int(dd), Marzo, QStringLiteral("Abono"), QStringLiteral("Caja"),
                                               money("300"), 0, 0, 0, id),
              0)
        << f().MensajeError.toStdString();
    ASSERT_GT(f().AltaCajaChicaRegistro(id, Marzo, QStringLiteral("Pendiente de Pago"), QStringLiteral("Abono"),
                                        QStringLiteral("Deudor Div"), money("300"), Currency(), Currency(), Currency(),
                                        0, 0, int(dd)),
              0)
        << f().MensajeError.toStdString();
    // Unlike the debtor document, this one names the settlement as its origin through documento
    // and iddocumento. It exists only because of the settlement and has to disappear with it.
    const qint64 ad =
        insertId(QStringLiteral("INSERT INTO \"acreedores diversos\" (idempresa, idsucursal, idcuentacontable, "
                                "numdocumento, ejercicio, mes, fecha, totalpagar, documento, iddocumento) VALUES "
                                "(1, 1, :c, 9902, 2024, 3, '2024-03-10', :t, 'Caja', :id)"),
                 "idacreedordiverso", {{"c", acreedor}, {"t", QVariant::fromValue(money("700").raw())}, {"id", id}});
    ASSERT_GT(f().AltaCajaChicaRegistro(id, Marzo, QStringLiteral("Pendiente de Pago"), QStringLiteral("Abono"),
                                        QStringLiteral("Acreed Div"), money("700"), Currency(), Currency(), Currency(),
                                        0, 0, int(ad)),
              0);
    // 300 + 700 cover the 1,000, so the view says "Pagado" although both rows were added with the
    // text "Pendiente de Pago": the state shown follows the balance.
    EXPECT_EQ(vista(id).toStdString(), "1 3 1000.00 0.00 Pagado");
    linea(mov, "Cargo", papeleria_, money("1000"), id, "Caja", 0, 0, "", "Liq");
    linea(mov, "Abono", deudor, money("300"), id, "Caja", 0, int(dd), "Pres Otros", "Liq");
    // Here the roles are swapped: the line belongs to the creditor document and the settlement
    // appears as the related one. A deletion that looked only at lines owned by the settlement
    // would leave this credit of 700 behind.
    linea(mov, "Abono", acreedor, money("700"), int(ad), "Pres ext", 0, id, "Caja", "Liq");
    EXPECT_TRUE(descuadre(mov).isZero());

    EXPECT_EQ(f().EliminarCajaChica(id), 1) << f().MensajeError.toStdString();
    // Counting by movement, and not by document, also catches the line owned by the creditor
    // document.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM contabilidad WHERE nummovimiento = :m"), {{"m", mov}}), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM \"deudores diversos registro\" WHERE iddeudordiverso = :d"),
                     {{"d", dd}}),
              0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM \"acreedores diversos\" WHERE idacreedordiverso = :a"),
                     {{"a", ad}}),
              0);
    // The debtor document itself survives; only the 300 applied to it is undone.
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT COUNT(*) FROM \"deudores diversos\" WHERE iddeudordiverso = :d"), {{"d", dd}}),
        1);
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT COUNT(*) FROM \"caja chica registro\" WHERE idcajachica = :c"), {{"c", id}}), 0);
}

// Cheque expenses: one per cheque, one receipt per CFDI whatever its case and
// blanks; the UUID statements store quotes as typed; types are numbered.
TEST_F(CajaChica, ExpensesAndNonDeductibleTypes) {
    const int cheque = f().AltaCheques(this->cheque("116"));
    ASSERT_GT(cheque, 0) << f().MensajeError.toStdString();
    const int gasto = f().AltaGastos(1, 1, 5, FechaPago, importes("100", "16"), cheque, QString(), 0);
    ASSERT_GT(gasto, 0) << f().MensajeError.toStdString();
    Tfunc::ComprobanteGasto c = comprobante(gasto, 1, "100", "16");
    c.uuid = QStringLiteral("ab12cd34-0000-4000-8000-000000000001");
    // This id hides the fixture's linea() for the rest of the test, which posts no accounting
    // lines.
    const int linea = f().AltaGastosDetalle(c);
    ASSERT_GT(linea, 0) << f().MensajeError.toStdString();
    // A cheque id of 0 is accepted here because another kind of document pays the expense. With
    // neither of them, the first case of the table answers -1.
    const int deudor = f().AltaGastos(1, 1, 6, FechaPago, importes("10", "0"), 0, QStringLiteral("Deudor Div"), 44);
    EXPECT_GT(deudor, 0) << f().MensajeError.toStdString();

    Tfunc::ComprobanteGasto mismo = c;
    // The same folio as the stored one, in capitals and with blanks around it. It has to be
    // recognised as a duplicate, so the comparison cannot be on the text as typed.
    mismo.uuid = QStringLiteral("  AB12CD34-0000-4000-8000-000000000001 ");
    Tfunc::ComprobanteGasto sinGasto = comprobante(999999, 2, "1", "0");
    struct Caso {
        std::function<int()> llamada;
        int codigo;
        const char *mensaje;
    };
    // Number 7 is unused in both expense cases, so the refusals come from the cheque: none in the
    // first, one that already has its expense in the second.
    const Caso casos[] = {
        {[&] { return f().AltaGastos(1, 1, 7, FechaPago, importes("1", "0"), 0, QString(), 0); }, -1,
         "No está seleccionado el cheque. "},
        {[&] { return f().AltaGastos(1, 1, 7, FechaPago, importes("1", "0"), cheque, QString(), 0); }, -221,
         "Ya se encuentra registrado el gasto de este cheque. "},
        {[&] { return f().AltaGastosDetalle(mismo); }, -222,
         "Ya se encuentra registrada una factura con el mismo UUID. "},
        {[&] { return f().AltaGastosDetalle(sinGasto); }, -223, "No se pudo insertar el detalle de Gasto. "},
        {[&] { return f().AltaTipoGastoND(QStringLiteral("   ")); }, -360,
         "Debe indicar el nombre del tipo de gasto no deducible. "},
    };
    for (const Caso &k : casos) {
        EXPECT_EQ(k.llamada(), k.codigo);
        EXPECT_EQ(f().MensajeError.toStdString(), k.mensaje);
    }
    // A petty-cash line has no UUID key: the same CFDI is accepted there.
    const int caja = f().AltaCajaChica(1, 1, 0, 0, Marzo, importes("100", "16"));
    Tfunc::ComprobanteGasto enCaja = comprobante(caja, 1, "100", "16");
    enCaja.uuid = c.uuid;
    const int lineaCaja = f().AltaCajaChicaDetalle(enCaja);
    EXPECT_GT(lineaCaja, 0) << f().MensajeError.toStdString();

    // Spliced into a statement, these quotes would end the literal and turn the rest into a
    // condition. Passed as a value it is plain text, and the checks below expect to read it back
    // character by character.
    const QString raro = QStringLiteral("x' OR '1'='1");
    EXPECT_TRUE(f().ActualizaUUIDGastoDetalle(gasto, linea, raro));
    EXPECT_TRUE(f().ActualizaUUIDCajaChicaDetalle(caja, lineaCaja, raro));
    // A line that is not there keeps no folio, and says so.
    EXPECT_FALSE(f().ActualizaUUIDGastoDetalle(gasto, linea + 1000, raro));
    EXPECT_EQ(f().MensajeError,
              QStringLiteral("No se encontró la línea del folio fiscal ") + raro + QStringLiteral(". "));
    EXPECT_FALSE(f().ActualizaUUIDCajaChicaDetalle(caja, lineaCaja + 1000, raro));
    // Both tables are read through one loop; the two pairs must have the same type for the braced
    // list to be deduced.
    for (const auto &[sql, id] :
         {std::pair{"SELECT uuid FROM \"gastos detalles\" WHERE idgastodetalle = :i", linea},
          std::pair{"SELECT uuid FROM \"caja chica detalles\" WHERE idcajachicadetalle = :i", lineaCaja}}) {
        qv::db::Query q(business(), QString::fromLatin1(sql));
        q.bind(QStringLiteral("i"), id);
        q.open();
        EXPECT_EQ(q.field(QStringLiteral("uuid")).asString(), raro);
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM \"caja chica detalles\" WHERE uuid = :u"), {{"u", raro}}), 1);

    const int t1 = f().AltaTipoGastoND(QStringLiteral("Multas de tránsito"));
    const int t2 = f().AltaTipoGastoND(QStringLiteral("Donativos no autorizados"));
    ASSERT_GT(t1, 0) << f().MensajeError.toStdString();
    ASSERT_GT(t2, 0);
    // Compares the second number with the first plus one, so the test holds whatever types the
    // database already contains.
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT numtipogastond FROM \"tipos gasto nd\" WHERE idtipogastond = :t"), {{"t", t2}}),
        scalar(QStringLiteral("SELECT numtipogastond FROM \"tipos gasto nd\" WHERE idtipogastond = :t"), {{"t", t1}}) +
            1);
    // Differs from the first type only in a leading blank and a small initial letter, and is still
    // refused: names are compared without regard to either.
    EXPECT_EQ(f().AltaTipoGastoND(QStringLiteral(" multas de tránsito")), -361);
    EXPECT_EQ(f().MensajeError.toStdString(), "Ya existe ese tipo de gasto no deducible. ");
}

}  // namespace
