// Direct-expense lines of a payment: each line worked from its total by the
// company's and counterpart's person type and the expense (hand-worked
// amounts); the capture and save refusals; the expense CFDI read in both
// versions with its refusals; and a payment mixing a supplier invoice with
// expense lines saved as one balanced movement hitting the IVA, IEPS and
// retention accounts.
#include "payments/GastosDirectos.h"
#include "tests/payments/PagoFixture.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace qv::documents;

using qv::Currency;
using namespace qv::payments;

namespace qv::test {
namespace {

// Works FilaGasto rows through the stages a direct expense passes: CalculaLineaGasto splits a
// total, RevisaCapturaGasto checks one line at capture, ValidaGastosDirectos checks all the rows
// before a save, and GuardaPago writes them. Rows begin in lineaGasto, which sets only person
// type, expense, IVA rate and total, so a test needing the parts either calls CalculaLineaGasto or
// types them in. The first three tests use plain values, while those on the Gastos fixture use the
// database and sample CFDI files. PanelGastos hands the rows to GuardaPago as one panel among
// others.
FilaGasto lineaGasto(const char *persona, const char *nomFijo, const char *porcIVA, const char *total) {
    FilaGasto f;
    f.tipoPersona = QString::fromUtf8(persona);
    f.nomFijo = f.nombre = QString::fromUtf8(nomFijo);
    // An empty rate gives "No" and any other gives "Sí", so the flag and the rate agree from the
    // start; the cases that need them to disagree change one of the two afterwards.
    f.tieneIVA = QString::fromUtf8(porcIVA).isEmpty() ? QStringLiteral("No") : QStringLiteral("Sí");
    f.porcIVA = QString::fromUtf8(porcIVA);
    f.total = pesos(total);
    return f;
}

TEST(GastosDirectos, EachLineIsWorkedFromItsTotal) {
    struct Caso {
        const char *empresa, *persona, *gasto, *porcIVA, *total;
        const char *subtotal, *iva, *retIVA, *retISR;
        double porcRetIVA;
        const char *porcRetISR;
    };
    // clang-format off
    const Caso casos[] = {
        // Fees of a natural person to a legal-person company: 1 + 16 % - 10.6666667 % - 10 %.
        {"Moral", "Física", "Honorarios externos personas físicas", "16", "9533.33", "10000.00", "1600.00", "1066.67", "1000.00", 10.6666667, "10"},
        {"Moral", "Física", "Arrendamiento de local", "16", "953.33", "1000.00", "160.00", "106.67", "100.00", 10.6666667, "10"},
        // Medical expenses withhold ISR alone.
        {"Moral", "Física", "Gastos médicos", "16", "1060", "1000.00", "160.00", "0", "100.00", 0, "10"},
        // Freight withholds 4 % of IVA from any counterpart: 1,120.00.
        {"Moral", "Moral", "Fletes y acarreos", "16", "1120", "1000.00", "160.00", "40.00", "0", 4, "0"},
        // Scrap withholds all its IVA.
        {"Moral", "Moral", "Chatarra", "16", "1000", "1000.00", "160.00", "160.00", "0", 16, "0"},
        // A natural-person company withholds nothing.
        {"Física", "Física", "Honorarios externos personas físicas", "16", "1160", "1000.00", "160.00", "0", "0", 0, "0"},
        // Without IVA the total is the subtotal; rounding is absorbed by the IVA.
        {"Moral", "Moral", "Papelería", "", "500", "500.00", "0", "0", "0", 0, "0"},
        {"Moral", "Moral", "Papelería", "16", "100", "86.21", "13.79", "0", "0", 0, "0"},
    };
    // clang-format on
    for (const Caso &k : casos) {
        // The total is part of the label because fees and stationery each appear twice in the
        // table.
        SCOPED_TRACE(std::string(k.gasto) + " " + k.total);
        const FilaGasto f =
            CalculaLineaGasto(lineaGasto(k.persona, k.gasto, k.porcIVA, k.total), QString::fromUtf8(k.empresa));
        EXPECT_EQ(f.subtotal, pesos(k.subtotal));
        EXPECT_EQ(f.iva, pesos(k.iva));
        EXPECT_EQ(f.retIVA, pesos(k.retIVA));
        EXPECT_EQ(f.retISR, pesos(k.retISR));
        // This comparison tolerates only a few units in the last place, so the expected rate has
        // to be the rounded 10.6666667; 32 ÷ 3 in full precision would not match.
        EXPECT_DOUBLE_EQ(f.porcRetIVA, k.porcRetIVA);
        EXPECT_EQ(f.porcRetISR, pesos(k.porcRetISR));
        // Whatever was rounded, the parts must add back to the total to the cent. The IEPS is left
        // unset in these cases.
        EXPECT_EQ(f.total, f.subtotal + f.iva + f.ieps - f.retIVA - f.retISR);
    }
    // With an exempt part the typed parts stand.
    FilaGasto e = lineaGasto("Moral", "Papelería", "16", "1660");
    // An IVA of 160.00 at 16 % has a base of 1,000.00, so 500.00 of the 1,500.00 subtotal is
    // exempt. Splitting the total alone would give 1,660 ÷ 1.16 = 1,431.03, which is why the typed
    // parts must not be worked again.
    e.parteExenta = true;
    e.subtotal = pesos("1500");
    e.iva = pesos("160");
    e = CalculaLineaGasto(e, QStringLiteral("Moral"));
    EXPECT_EQ(e.subtotal, pesos("1500"));
    EXPECT_EQ(e.iva, pesos("160"));
}

// A line that passes every check: fees of 1,160.00 at 16 %.
FilaGasto lineaBuena() {
    FilaGasto f = lineaGasto("Moral", "Papelería", "16", "1160");
    // The parts are typed here, without CalculaLineaGasto, so the checks are tested apart from the
    // calculation: 1,000.00 × 16 % = 160.00, and both add up to the total.
    f.subtotal = pesos("1000");
    f.iva = pesos("160");
    // The checks tested here take 0 as "not selected", so the three ids only have to differ from
    // 0; the cases put them back to 0 one at a time.
    f.idCuenta = 7;
    f.idRFC = 3;
    f.rfc = QStringLiteral("XAXX010101000");
    f.idCuentaIVA = 9;
    f.uuid = QStringLiteral("AAAAAAAA-1111-4111-8111-000000000001");
    return f;
}

// Each case spoils one thing in the good line, so the sentence returned belongs to that fault. A
// new check in RevisaCapturaGasto must let the untouched line through, or the first case fails.
TEST(GastosDirectos, TheCaptureRefusesEachFaultWithItsSentence) {
    struct Caso {
        const char *que;
        std::function<void(FilaGasto &)> cambia;
        // Whether the UUID is already stored is told to the check by its caller, so this test
        // needs no database.
        bool registrado;
        // Empty means the line is accepted.
        QString mensaje;
    };
    // Sentences are compared whole, trailing space included. A UUID already stored says
    // "registrado" and one in another line of the grid says "capturado". The case with no total
    // also clears the parts and the IVA flag, so that no leftover IVA can raise a different
    // complaint.
    const std::vector<Caso> casos{
        {"buena", [](FilaGasto &) {}, false, QString()},
        {"sin total",
         [](FilaGasto &f) {
             f.total = f.subtotal = f.iva = Currency();
             f.tieneIVA = QStringLiteral("No");
         },
         false, QStringLiteral("Capture correctamente el total del gasto. ")},
        {"UUID guardado", [](FilaGasto &) {}, true,
         QStringLiteral("Ya se encuenta registrado el documento con ese UUID. ")},
        {"UUID en la rejilla", [](FilaGasto &f) { f.uuid = QStringLiteral("BBBBBBBB-2222-4222-8222-000000000002"); },
         false, QStringLiteral("Ya se encuenta capturado un documento con ese UUID. ")},
        // 36 characters, but no folio fiscal (a quote and a path piece).
        {"UUID sin forma", [](FilaGasto &f) { f.uuid = QStringLiteral("AAAAAAAA-1111-4111-8111-0000000/'001"); }, false,
         QStringLiteral("El folio UUID no tiene la forma de un folio fiscal del SAT (8-4-4-4-12 caracteres "
                        "hexadecimales), favor de corregir. ")},
        {"sin tipo", [](FilaGasto &f) { f.idCuenta = 0; }, false,
         QStringLiteral("Seleccione correctamente el tipo de gasto. ")},
        {"IVA con No", [](FilaGasto &f) { f.tieneIVA = QStringLiteral("No"); }, false,
         QStringLiteral("Debe estar en 0(cero) el total de IVA. ")},
        {"sin porcentaje", [](FilaGasto &f) { f.porcIVA.clear(); }, false,
         QStringLiteral("Seleccione el porcentaje de IVA. ")},
        {"sin RFC", [](FilaGasto &f) { f.idRFC = 0; }, false,
         QStringLiteral("No está seleccionado correctamente el RFC. ")},
        {"sin subcuenta de IVA", [](FilaGasto &f) { f.idCuentaIVA = 0; }, false,
         QStringLiteral("No está seleccionado correctamente la subcuenta de IVA. ")},
        {"no concuerda", [](FilaGasto &f) { f.total = pesos("1170"); }, false,
         QStringLiteral("Las operaciones no concuerdan. ")},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.que);
        // A new good line for each case keeps one case's change from reaching the next.
        FilaGasto f = lineaBuena();
        k.cambia(f);
        // The last argument holds the UUIDs already in the grid; only the case that takes the
        // BBBBBBBB one collides with it.
        EXPECT_EQ(RevisaCapturaGasto(f, k.registrado, {QStringLiteral("BBBBBBBB-2222-4222-8222-000000000002")}),
                  k.mensaje);
    }
}

// The spoiled row goes second, behind a good one, so the 2 in the messages shows that rows are
// counted from 1 and that the good row was passed over. The sentence about debtors carries no row
// number.
TEST(GastosDirectos, TheSaveRefusesTheFirstFaultyRowWithItsNumber) {
    struct Caso {
        const char *que;
        std::function<void(FilaGasto &)> cambia;
        QString mensaje;
    };
    // The IVA of 160.00 at 16 % implies a base of 1,000.00, which the subtotals of 900 and 1,500
    // miss on either side. Their totals move along with them (900 + 160 = 1,060 and 1,500 + 160 =
    // 1,660), so the sum still agrees and the base is what gets refused. The freight row adds up
    // too, but has no IVA withheld.
    const std::vector<Caso> casos{
        {"buena", [](FilaGasto &) {}, QString()},
        {"sin tipo", [](FilaGasto &f) { f.idCuenta = 0; },
         QStringLiteral("No esta seleccionado correctamente el tipo de gasto: 2. ")},
        {"deudores", [](FilaGasto &f) { f.nomFijoMayor = QStringLiteral("DEUDORES VARIOS"); },
         QStringLiteral("Debe registrar esta cuenta en el tipo de operación: Préstamos a Otros. ")},
        {"sin RFC", [](FilaGasto &f) { f.idRFC = 0; }, QStringLiteral("Seleccione el rfc correctamente: 2. ")},
        {"IVA con No", [](FilaGasto &f) { f.tieneIVA = QStringLiteral("No"); },
         QStringLiteral("Debe estar en cero el total de iva, cuando se selecciona que no tiene: 2. ")},
        {"subtotal menor",
         [](FilaGasto &f) {
             f.subtotal = pesos("900");
             f.total = pesos("1060");
         },
         QStringLiteral("El subtotal es menor a la base del IVA capturado, modifique las cantidades. 2. ")},
        {"subtotal mayor",
         [](FilaGasto &f) {
             f.subtotal = pesos("1500");
             f.total = pesos("1660");
         },
         QStringLiteral("El subtotal no corresponde a la base del IVA capturado, modifique las cantidades. 2. ")},
        {"no concuerda", [](FilaGasto &f) { f.total = pesos("1170"); },
         QStringLiteral("Algunas operaciones no concuerdan: 2. ")},
        {"flete sin retención", [](FilaGasto &f) { f.nomFijo = QStringLiteral("Fletes y acarreos"); },
         QStringLiteral("Este tipo de gasto debe tener retenciones de iva, verifique. Fila: 2\n")},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.que);
        FilaGasto f = lineaBuena();
        k.cambia(f);
        // The messages are left in the payment itself, so each case needs its own.
        Pago p;
        EXPECT_EQ(ValidaGastosDirectos(p, {lineaBuena(), f}, QStringLiteral("Moral")), k.mensaje.isEmpty());
        EXPECT_EQ(p.Errores, k.mensaje);
    }
    // An exempt part lets the subtotal stand above the IVA's base.
    FilaGasto f = lineaBuena();
    // These are the amounts of the "subtotal mayor" case refused above; the flag alone makes them
    // acceptable.
    f.parteExenta = true;
    f.subtotal = pesos("1500");
    f.total = pesos("1660");
    Pago p;
    EXPECT_TRUE(ValidaGastosDirectos(p, {f}, QStringLiteral("Moral"))) << p.Errores.toStdString();
}

class Gastos : public PagoDb {
protected:
    // QV_SAT_DIR is joined to the text beside it by the compiler, so it must be defined as a
    // string literal.
    QString muestra(const char *nombre) { return QStringLiteral(QV_SAT_DIR "/samples/") + QString::fromLatin1(nombre); }
    // A copy of a sample with one text replaced.
    QString copia(const char *nombre, const QByteArray &de, const QByteArray &a) {
        QFile in(muestra(nombre));
        in.open(QIODevice::ReadOnly);
        QByteArray b = in.readAll();
        // Every occurrence is replaced, and a text the sample does not contain leaves the copy
        // equal to it. Whoever updates a sample must keep the replaced texts present.
        b.replace(de, a);
        // The counter gives each copy its own name, so several can exist at once in one table of
        // cases.
        const QString ruta = dir.filePath(QString::number(++copias) + QStringLiteral(".xml"));
        QFile out(ruta);
        out.open(QIODevice::WriteOnly);
        // The file is flushed and closed when "out" goes out of scope on return, before the caller
        // reads the path.
        out.write(b);
        return ruta;
    }
    int cuenta(const char *numero) {
        return int(uno(QStringLiteral("SELECT idcuentacontable FROM \"catalogo cuentas contables\" WHERE idempresa = 1 "
                                      "AND numcuentacontable = :n"),
                       {{"n", QString::fromLatin1(numero)}}));
    }
    // The directory is deleted with the fixture, so the paths from copia are good only within
    // their own test.
    QTemporaryDir dir;
    int copias = 0;
};

TEST_F(Gastos, ExpenseCFDIAreReadInBothVersionsAndRefusedWithTheirMessage) {
    struct Caso {
        QString archivo;
        const char *rfcEmpresa;
        QStringList enGrid;
        QString mensaje;
        const char *uuid;
        const char *total;
    };
    const QString otra = QStringLiteral("Este documento no pertenece a esta empresa, es de ");
    // A file that is no CFDI the reading takes: "El archivo <its name> no es
    // un CFDI que se pueda leer: " and the reason after the mark.
    const QString ilegible = QStringLiteral("@");
    // The edited copies are written while this table is built. Replacing the receiver's RFC with
    // the issuer's makes the company its own supplier, and changing only the version number leaves
    // 3.3 contents that do not fit the 3.2 schema.
    const std::vector<Caso> casos{
        {muestra("cfdiutils_cfdi33-real.xml"),
         "DIM8701081LA",
         {},
         QString(),
         "CEE4BE01-ADFA-4DEB-8421-ADD60F0BEDAC",
         "2010.01"},
        {muestra("cfdiutils_cfdi40-real.xml"),
         "COSC8001137NA",
         {},
         QString(),
         "C2832671-DA6D-11EF-A83D-00155D012007",
         "1000"},
        {muestra("cfdiutils_cfdi40-real.xml"),
         "DIM8701081LA",
         {},
         otra + QStringLiteral("CARLOS CORTES SOTO. Seleccione otro documento. "),
         "",
         "0"},
        {muestra("cfdiutils_cfdi33-real.xml"),
         "DIM8701081LA",
         {QStringLiteral("CEE4BE01-ADFA-4DEB-8421-ADD60F0BEDAC")},
         QStringLiteral("Ya se encuenta registrado el documento con ese UUID"),
         "",
         "0"},
        {copia("cfdiutils_cfdi33-real.xml", "Rfc=\"DIM8701081LA\"", "Rfc=\"POT9207213D6\""),
         "POT9207213D6",
         {},
         QStringLiteral("El emisor de esta factura, es usted mismo RFC: POT9207213D6. Seleccione otro documento. "),
         "",
         "0"},
        {copia("cfdiutils_cfdi33-real.xml", "Version=\"3.3\"", "Version=\"3.2\""),
         "DIM8701081LA",
         {},
         ilegible + QStringLiteral("su contenido no corresponde al esquema de la versión 3.2."),
         "",
         "0"},
        {copia("cfdiutils_cfdi33-real.xml", "<cfdi:Comprobante", "<<"),
         "DIM8701081LA",
         {},
         ilegible + QStringLiteral("no es un XML bien formado (línea 2)."),
         "",
         "0"},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.archivo.toStdString() + " " + k.rfcEmpresa);
        // A new receipt for each file, so that data read from an accepted one cannot pass for the
        // result of a refused one.
        GastoCFDI g;
        QString mensaje;
        EXPECT_EQ(LeeCFDIGasto(k.archivo, QString::fromLatin1(k.rfcEmpresa), k.enGrid, g, mensaje),
                  k.mensaje.isEmpty());
        // The mark is one character, which mid(1) drops to leave the reason. The file name is
        // worked out here because the copies are named by number. Other messages are compared by
        // their beginning only.
        if (k.mensaje.startsWith(ilegible))
            EXPECT_EQ(mensaje, QStringLiteral("El archivo ") + QFileInfo(k.archivo).fileName() +
                                   QStringLiteral(" no es un CFDI que se pueda leer: ") + k.mensaje.mid(1));
        else
            EXPECT_TRUE(mensaje.startsWith(k.mensaje)) << mensaje.toStdString();
        EXPECT_EQ(g.UUID, QString::fromLatin1(k.uuid));
        EXPECT_EQ(g.Total, pesos(k.total));
    }
}

// The direct-expense kind without a window.
class PanelGastos : public PanelPago {
public:
    QVector<FilaGasto> filas;
    QWidget *panel() override { return nullptr; }
    QWidget *primerControl() override { return nullptr; }
    Currency total() const override { return TotalGastosDirectos(filas); }
    void limpia() override { filas.clear(); }
    // The company's person type is fixed as "Moral", so rows added to this panel should be worked
    // by CalculaLineaGasto with the same type, or the withholding expected here may differ from
    // theirs.
    bool valida(Pago &p) override { return ValidaGastosDirectos(p, filas, QStringLiteral("Moral")); }
    void contabiliza(Pago &p) override { ContabilizarGastosDirectos(p, filas); }
};

TEST_F(Gastos, APaymentMixingAnInvoiceAndExpensesSavesOneBalancedMovement) {
    dbm().GravaIEPS = true;
    const int idFactura = factura(801, "1000", "160", "1160");
    ASSERT_GT(idFactura, 0);
    const int fisica = int(uno(QStringLiteral("SELECT MIN(idrfc) FROM rfc WHERE tipopersona = 'Física'")));
    const int moral = int(uno(QStringLiteral("SELECT MIN(idrfc) FROM rfc WHERE tipopersona = 'Moral'")));
    ASSERT_GT(fisica, 0);
    ASSERT_GT(moral, 0);
    PanelFilas facturas;
    FilaFactura ff;
    ff.idFactura = idFactura;
    ff.numero = QStringLiteral("801");
    ff.fecha = QDate(2024, 6, 1);
    // Total, balance and amount paid are equal: the invoice is settled in full.
    ff.total = ff.saldo = ff.pagado = pesos("1160");
    ff.ivaFactura = pesos("160");
    ff.subCtaIVA = QStringLiteral("16");
    ff.idProveedor = idProveedor;
    ff.idCtaProveedor = idCtaProveedor;
    ff.idRFC = int(uno(QStringLiteral("SELECT MIN(idrfc) FROM rfc WHERE rfc = 'IIA040805DZ4'")));
    facturas.filas << ff;

    PanelGastos gastos;
    // Rows made here carry no UUID, as for an expense without a CFDI, and get their parts from
    // CalculaLineaGasto.
    const auto linea = [&](const char *nomFijo, int idCuenta, const char *persona, int idRFC, const char *total) {
        FilaGasto f = lineaGasto(persona, nomFijo, "16", total);
        f.idCuenta = idCuenta;
        f.idRFC = idRFC;
        f.rfc = QStringLiteral("RFC");
        f.idCuentaIVA = ivaRec16;
        return CalculaLineaGasto(f, QStringLiteral("Moral"));
    };
    gastos.filas << linea("Honorarios externos personas físicas", gasto, "Física", fisica, "9533.33");
    gastos.filas << linea("Fletes y acarreos", cuenta("601.5"), "Moral", moral, "1120");
    // A fuel receipt with IEPS typed apart: 1,000.00 + 160.00 + 50.00.
    FilaGasto g = lineaGasto("Moral", "Gasolina", "16", "1210");
    // This row does not go through CalculaLineaGasto; its typed parts already add up to 1,210.00.
    g.idCuenta = cuenta("601.4");
    g.idRFC = moral;
    g.rfc = QStringLiteral("RFC");
    g.idCuentaIVA = ivaRec16;
    g.subtotal = pesos("1000");
    g.iva = pesos("160");
    g.ieps = pesos("50");
    // The UUID is that of the 3.3 sample, which the end of the test tries to read again.
    g.uuid = QStringLiteral("CEE4BE01-ADFA-4DEB-8421-ADD60F0BEDAC");
    gastos.filas << g;

    // Counted before the save so that the later difference is the rows this payment adds, whatever
    // the table held.
    const qint64 recibos = uno(QStringLiteral("SELECT COUNT(*) FROM \"gastos detalles\""));
    // The cheque covers both panels: 1,160.00 of the invoice + 9,533.33 + 1,120.00 + 1,210.00 =
    // 13,023.33.
    Pago p = cheque(50, "13023.33");
    ASSERT_TRUE(facturas.valida(p)) << p.Errores.toStdString();
    ASSERT_TRUE(gastos.valida(p)) << p.Errores.toStdString();
    GuardaPago guarda;
    ASSERT_TRUE(guarda.Guarda(p, {&facturas, &gastos})) << (p.Errores + p.Avisos.join(QLatin1Char('|'))).toStdString();

    const auto suma = [&](const char *tipo, int idCuenta) { return movido(p.IDCheque, tipo, idCuenta); };
    // Account 0 asks for the sum over the whole movement. By hand, the charges are 1,160 + 10,000
    // + 1,000 + 1,000 + 1,920 of IVA + 50 = 15,130.00, and the credits 13,023.33 + 1,066.67 +
    // 1,000 + 40 = 15,130.00; moving the invoice's own IVA between accounts adds the same to both
    // sides.
    EXPECT_EQ(suma("Cargo", 0), suma("Abono", 0));
    EXPECT_EQ(suma("Abono", banco), pesos("13023.33"));
    const int impuestos = p.Cuentas.IDCtaImpuestosPorPagar;
    // The subaccounts are found by their fixed names, which act as keys: this one says 10%
    // although the rate applied is 10.6666667 %.
    EXPECT_EQ(suma("Abono", f().IDSubCuentaPorNomFijo(impuestos, QStringLiteral("Retenciones IVA 10% Honorarios"))),
              pesos("1066.67"));
    EXPECT_EQ(suma("Abono", f().IDSubCuentaPorNomFijo(impuestos, QStringLiteral("Retenciones ISR 10% Honorarios"))),
              pesos("1000"));
    EXPECT_EQ(suma("Abono", f().IDSubCuentaPorNomFijo(impuestos, QStringLiteral("Retenciones IVA 4% Fletes"))),
              pesos("40"));
    EXPECT_EQ(suma("Cargo", p.Cuentas.IDSubCtaIEPS), pesos("50"));
    EXPECT_EQ(suma("Cargo", gasto), pesos("10000"));
    // One row for each expense line; the supplier invoice adds none.
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"gastos detalles\"")) - recibos, 3);
    // The stored receipt's UUID now refuses its CFDI.
    GastoCFDI leido;
    QString mensaje;
    // The grid list is empty, so the refusal can only come from the row just stored. The same file
    // and RFC are accepted in the reading test above.
    EXPECT_FALSE(
        LeeCFDIGasto(muestra("cfdiutils_cfdi33-real.xml"), QStringLiteral("DIM8701081LA"), {}, leido, mensaje));
    EXPECT_EQ(mensaje, QStringLiteral("Ya se encuenta registrado el documento con ese UUID"));
}

// Repeats one save, making its first write fail, then its second, and so on, and expects each
// failure to undo whatever was written before it.
TEST_F(Gastos, AFailureAtAnyWriteOfTheKindLeavesNothing) {
    const int moral = int(uno(QStringLiteral("SELECT MIN(idrfc) FROM rfc WHERE tipopersona = 'Moral'")));
    PanelGastos gastos;
    FilaGasto f = lineaGasto("Moral", "Fletes y acarreos", "16", "1120");
    f.idCuenta = cuenta("601.5");
    f.idRFC = moral;
    f.rfc = QStringLiteral("RFC");
    f.idCuentaIVA = ivaRec16;
    gastos.filas << CalculaLineaGasto(f, QStringLiteral("Moral"));
    // Taken once, before the loop: after every failed save the count must be back at this same
    // figure, so leftovers from any earlier round would show as well.
    const qint64 antes = escritos();
    for (int n = 1; n <= 12; ++n) {
        SCOPED_TRACE(n);
        // Each round uses its own cheque number, from 61 on, so no round can clash with another.
        Pago p = cheque(60 + n, "1120");
        p.FallaEnEscritura = n;
        GuardaPago guarda;
        if (guarda.Guarda(p, {&gastos})) {
            // Success means the save made fewer than n writes. Requiring n above 3 proves that at
            // least the first three rounds really were interrupted; otherwise a save that ignored
            // FallaEnEscritura would pass at once.
            EXPECT_GT(n, 3);  // the writes ran out before the n-th
            break;
        }
        EXPECT_EQ(escritos(), antes);
    }
}

}  // namespace
}  // namespace qv::test
