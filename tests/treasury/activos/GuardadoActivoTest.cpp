// The purchase of a fixed asset from a sundry creditor: its amounts, the
// invoice, asset and balanced entry it writes, the refusals that leave nothing,
// the correction of its data and its deletion.
#include "payments/GuardaPago.h"
#include "tests/payments/PanelActivosPrueba.h"
#include "tests/support/Descuadre.h"
#include "tests/support/RechazoPorPaso.h"
#include "tests/treasury/activos/ActivosFixture.h"

#include <QFile>
#include <QTemporaryDir>

using namespace qv::documents;

using qv::Currency;

namespace qv::test {
namespace {

// --- Amounts -------------------------------------------------------------------------

struct CasoImportes {
    // The first row of fields is what goes in and the second what must come out, as text, so that
    // a row reads as money. The rate is a percentage, "16" and not "0.16".
    const char *total, *tasa, *limite, *tipo;
    const char *subtotal, *iva, *noDeducible, *antRet;
};

// Where a rate applies, the total is split by dividing: 1,160 / 1.16 = 1,000.00, and 16% of that
// is 160.00. In these rows the last column is the subtotal plus the IVA, so for the dear car it is
// 175,000 + 28,000 = 203,000, and the other 47,000 of the 250,000 is not deductible.
TEST(CalculoActivo, DesdeElTotal) {
    const CasoImportes casos[] = {
        {"1160", "16", "0", "EQUIPO DE COMPUTO", "1000.00", "160.00", "0.00", "1160.00"},
        {"1000", "16", "0", "EQUIPO DE COMPUTO", "862.07", "137.93", "0.00", "1000.00"},
        // The car's part above 175,000 plus its IVA is not deductible.
        {"250000", "16", "175000", "AUTOMOVILES", "175000.00", "28000.00", "47000.00", "203000.00"},
        {"150000", "16", "175000", " automoviles ", "129310.34", "20689.65", "0.00", "149999.99"},
        // Transport equipment without a limit: the whole total is not deductible.
        {"11600", "16", "0", "EQUIPO DE TRANSPORTE", "0.00", "0.00", "11600.00", "0.00"},
        // The cents rule takes a stray cent off IVA.
        {"1000.01", "16", "0", "EDIFICIOS", "862.08", "137.92", "0.00", "1000.00"},
        // No rate: no IVA.
        {"500000", "0", "0", "TERRENOS", "500000.00", "0.00", "0.00", "500000.00"},
    };
    // The trace names total and type, because a failure inside the loop would otherwise not tell
    // which row broke.
    for (const CasoImportes &c : casos) {
        SCOPED_TRACE(std::string(c.total) + " " + c.tipo);
        const ImportesActivo r = CalculoActivo::DesdeTotal(
            Currency::fromString(QString::fromLatin1(c.total)), Currency::fromString(QString::fromLatin1(c.tasa)),
            Currency::fromString(QString::fromLatin1(c.limite)), QString::fromLatin1(c.tipo));
        EXPECT_EQ(r.subtotal.toString(2), QString::fromLatin1(c.subtotal));
        EXPECT_EQ(r.iva.toString(2), QString::fromLatin1(c.iva));
        EXPECT_EQ(r.noDeducible.toString(2), QString::fromLatin1(c.noDeducible));
        EXPECT_EQ(r.subtotalAntRet.toString(2), QString::fromLatin1(c.antRet));
        // The total stays as it was typed even when the parts add up to a cent less: 150,000
        // splits into 129,310.34 + 20,689.65 = 149,999.99 and the total is still 150,000.00.
        EXPECT_EQ(r.total.toString(2), Currency::fromString(QString::fromLatin1(c.total)).toString(2));
    }
}

TEST(CalculoActivo, ImportesAMano) {
    ImportesActivo antes;
    // The non-deductible part is carried over from the earlier amounts when the others are typed
    // by hand. It does not enter the total, which is 500 + 80 = 580.00 and not 587.00.
    antes.noDeducible = Currency(7);
    const ImportesActivo r = CalculoActivo::Manual(Currency(500), Currency(80), antes);
    EXPECT_EQ(r.total.toString(2), QStringLiteral("580.00"));
    EXPECT_EQ(r.noDeducible.toString(2), QStringLiteral("7.00"));
}

TEST(CalculoActivo, NumeroDeFactura) {
    QString serie;
    // The leading letters become the series and the digits after them the number.
    EXPECT_EQ(GuardadoActivo::NumeroFactura(QStringLiteral("A123"), &serie), 123);
    EXPECT_EQ(serie, QStringLiteral("A"));
    // The same variable is passed again while it still holds "A", so this also proves that a
    // number without letters clears the series instead of leaving the old one.
    EXPECT_EQ(GuardadoActivo::NumeroFactura(QStringLiteral("123"), &serie), 123);
    EXPECT_EQ(serie, QString());
    // Zero stands for "not a usable number": letters after the digits spoil the whole text, and 12
    // is not taken from it. The series argument can be left out.
    EXPECT_EQ(GuardadoActivo::NumeroFactura(QStringLiteral("A12B")), 0);
}

// --- Saving ----------------------------------------------------------------------------

class GuardadoActivoDb : public ActivosDb {
protected:
    // Cargos and abonos of the purchase's movement number, and their sums.
    void cuadra(int numMovimiento, const char *total) {
        // Sums are compared as the raw integers of the table, so no rounding can hide a difference
        // between the two sides.
        const qint64 cargos = uno(QStringLiteral("SELECT SUM(importe) FROM contabilidad WHERE nummovimiento = :n AND "
                                                 "tipomovimiento = 'Cargo'"),
                                  {{"n", numMovimiento}});
        const qint64 abonos = uno(QStringLiteral("SELECT SUM(importe) FROM contabilidad WHERE nummovimiento = :n AND "
                                                 "tipomovimiento = 'Abono'"),
                                  {{"n", numMovimiento}});
        EXPECT_EQ(cargos, abonos);
        // Two equal sums could still both be wrong, so one of them is also held against the total
        // of the purchase.
        EXPECT_EQ(Currency::fromRaw(abonos).toString(2), QString::fromLatin1(total));
    }
};

// The query counts the types that lack a match, so zero is the good result. A match needs the
// type's name on a subaccount, the class's name on its parent account, and that parent marked in
// the filter for assets.
TEST_F(GuardadoActivoDb, ElDemoTraeSusClasesYTipos) {
    // Every type of the asset register has its subaccount, named by the type,
    // under its class, and the classes are offered to the asset windows.
    EXPECT_EQ(
        uno(QStringLiteral("SELECT COUNT(*) FROM \"tipos activos\" t JOIN \"clasificacion activos\" c ON "
                           "c.idclasificacionactivo = t.idclasificacionactivo WHERE NOT EXISTS (SELECT 1 FROM "
                           "\"catalogo cuentas contables\" s JOIN \"catalogo cuentas contables\" m ON "
                           "m.idcuentacontable = s.idctamayor JOIN \"cuentas contables filtro\" f ON "
                           "f.idcuentacontable = m.idcuentacontable WHERE s.idempresa = 1 AND f.filtroactivos = 1 "
                           "AND m.nomcuentafijo = c.tipoclasificacionactivo AND s.nomcuentafijo = t.tipoactivo)")),
        0);
    // The tests below expect cars on the account held in `autos`, so that id is tied here to the
    // account number in the catalogue.
    EXPECT_EQ(uno(QStringLiteral("SELECT idcuentacontable FROM \"catalogo cuentas contables\" WHERE idempresa = 1 AND "
                                 "numcuentacontable = '122.1'")),
              autos);
}

TEST_F(GuardadoActivoDb, ComprasYSuPoliza) {
    // `prepara` turns the base purchase into the case, and `movimientos` gives the entry expected
    // once it is saved.
    struct Caso {
        const char *nombre;
        std::function<void(CompraActivo &)> prepara;
        const char *total;
        std::function<QStringList(const GuardadoActivo &)> movimientos;
    };
    const int idDolares = f().IDMonedaPorTipo(QStringLiteral("Dólares"));
    const Caso casos[] = {
        {"auto sobre el limite", [&](CompraActivo &c) { automovil(c, "250000"); }, "250000.00",
         [&](const GuardadoActivo &) {
             // The creditor is owed the full price while the charge is split in three: 175,000 +
             // 47,000 + 28,000 = 250,000. The part over the limit goes to its own account and not
             // to the asset.
             return QStringList{mov("Abono", acreedor, "250000.00"), mov("Cargo", autos, "175000.00"),
                                mov("Cargo", noDeducibles, "47000.00"), mov("Cargo", iva16, "28000.00")};
         }},
        {"edificio",
         [&](CompraActivo &c) {
             // The amounts are set after the property data. The purchase is the 1,160,000 of
             // `importes`, split into 1,000,000 and 160,000, and not the 1,500,000 given to
             // `inmueble`.
             inmueble(c, true, "1500000");
             c.activo.terrenoMts2 = Currency(300);
             c.activo.construccionMts2 = Currency(250);
             c.activo.numEscritura = 4521;
             importes(c, "1160000", "16");
         },
         "1160000.00",
         [&](const GuardadoActivo &) {
             return QStringList{mov("Abono", acreedor, "1160000.00"), mov("Cargo", edificios, "1000000.00"),
                                mov("Cargo", iva16, "160000.00")};
         }},
        {"terreno sin IVA",
         [&](CompraActivo &c) {
             // With a rate of 0 the entry has two movements: no IVA line of 0.00 is expected.
             inmueble(c, false, "600000");
             importes(c, "500000", "0");
         },
         "500000.00",
         [&](const GuardadoActivo &) {
             return QStringList{mov("Abono", acreedor, "500000.00"), mov("Cargo", terrenos, "500000.00")};
         }},
        {"en dolares",
         [&](CompraActivo &c) {
             // The currency changes and the amounts do not: the entry is expected with the
             // invoice's own figures, 1,160.00 against 1,000.00 + 160.00, with no exchange rate
             // applied.
             c.idMoneda = idDolares;
             c.moneda = QStringLiteral("Dólares");
             c.simbolo = QStringLiteral("USD");
         },
         "1160.00",
         [&](const GuardadoActivo &) {
             return QStringList{mov("Abono", acreedor, "1160.00"), mov("Cargo", computo, "1000.00"),
                                mov("Cargo", iva16, "160.00")};
         }},
    };
    // Raised before use, so the cases take 9101 to 9104. They share one creditor, which may not
    // repeat an invoice number.
    qint64 numero = 9100;
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        CompraActivo c = compra(++numero, "1160");
        caso.prepara(c);
        GuardadoActivo g;
        // An empty text means the purchase was saved. The assertion stops the test here because
        // the ids read below come from that save.
        ASSERT_EQ(guarda(c, g), QString());
        // The expected list is sorted before it is compared, so the cases above can list their
        // movements in reading order.
        QStringList esperados = caso.movimientos(g);
        esperados.sort();
        EXPECT_EQ(movimientos(g.NumMovimiento), esperados);
        cuadra(g.NumMovimiento, caso.total);
        // The invoice owed to the creditor, pending, and its asset in use
        // from the month after the purchase.
        EXPECT_EQ(uno(QStringLiteral("SELECT totalpagar FROM facturas WHERE idfactura = :f"), {{"f", g.IDFactura}}),
                  Currency::fromString(QString::fromLatin1(caso.total)).raw());
        // The invoice hangs from the creditor's account; the account of the asset is kept in the
        // asset's own row, checked next.
        EXPECT_EQ(
            uno(QStringLiteral("SELECT idcuentacontable FROM facturas WHERE idfactura = :f"), {{"f", g.IDFactura}}),
            acreedor);
        // The half-open range accepts any time of day on June 1, so the check does not depend on
        // whether the column stores a time.
        EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM activos WHERE idactivo = :a AND idacreedor = :c AND "
                                     "idcuentacontable = :t AND fechautilizacion >= '2024-06-01' AND "
                                     "fechautilizacion < '2024-06-02'"),
                      {{"a", g.IDActivo}, {"c", acreedor}, {"t", c.idTipoCuenta}}),
                  1);
        // Looked up the way the window does it, by number and creditor. The class and the rate
        // must come back as they were saved, including the 0 of the land.
        ActivoRegistrado r;
        ASSERT_TRUE(GuardadoActivo::Busca(numero, acreedor, r));
        EXPECT_EQ(r.idActivo, g.IDActivo);
        EXPECT_EQ(r.clase, c.claseFijo);
        EXPECT_EQ(r.porcIVA, c.tasa);
    }
}

TEST_F(GuardadoActivoDb, RechazosNoEscribenNada) {
    struct Caso {
        // `foco` is the name of the control the clerk is sent back to. It is empty for the missing
        // RFC, where no control is named.
        const char *mensaje, *foco;
        std::function<void(CompraActivo &)> cambia;
    };
    // A row spoils a valid purchase in one respect, so its message can be traced to one rule. The
    // row with blank model and serial number spoils two on purpose: both sentences are joined in
    // one message and the focus goes to the first. The "[Seleccione]" row changes just the text of
    // the type, which must be enough to refuse it.
    const Caso casos[] = {
        {"Debe seleccionar a un acreedor de la lista", "cbxNomAcreedor", [](CompraActivo &c) { c.idAcreedor = 0; }},
        {"Capture el número de la factura", "edtNumFactura", [](CompraActivo &c) { c.numFacturaTexto = " "; }},
        {"Capture un número de factura válido", "edtNumFactura", [](CompraActivo &c) { c.numFacturaTexto = "A1B"; }},
        {"Folio UUID incompleto. Deben ser 36 caractertes, favor de corregir", "edtUUID",
         [](CompraActivo &c) { c.uuid = "123"; }},
        {"Seleccione una clasificación de activo válida", "cbxClasifActivos", [](CompraActivo &c) { c.idClase = 0; }},
        {"Seleccione un tipo de activo válido", "cbxTipoActivo", [](CompraActivo &c) { c.tipoTexto = "[Seleccione]"; }},
        {"Capture el modelo. Capture el No. de serie del activo. ", "edtModelo",
         [](CompraActivo &c) { c.activo.modelo = c.activo.serie = " "; }},
        {"El total de la compra debe ser mayor a cero (0)", "edtTotal",
         [](CompraActivo &c) { c.importes.total = -Currency(5); }},
        {"Los importes de la compra no pueden ser negativos", "edtSubtotal",
         [](CompraActivo &c) { c.importes.iva = -Currency(5); }},
        {"No se encontró la cuenta correspondiente al iva", "cbxPorcIVA", [](CompraActivo &c) { c.idCuentaIVA = 0; }},
        {"No se encontró el rfc del Acreedor seleccionado", "", [](CompraActivo &c) { c.idRFC = 0; }},
        {"Capture el número que identifica al Activo", "edtNumActivo", [](CompraActivo &c) { c.numActivoTexto = "x"; }},
    };
    // One fingerprint is taken before the loop and compared after it, so a write by any of the
    // cases would show.
    const QStringList antes = huellaTablas(business());
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.mensaje);
        // The number can be the same in all the cases because none of them is saved.
        CompraActivo c = compra(9201, "1160");
        caso.cambia(c);
        GuardadoActivo g;
        RechazoFactura r = g.Revisa(c);
        // The second check runs when the first finds nothing, so the message kept is that of the
        // first rule broken. Some of the rows may pass `Revisa` and still have to be refused for a
        // new purchase.
        if (!r) r = g.RevisaNueva(c);
        EXPECT_EQ(r.mensaje, QString::fromUtf8(caso.mensaje));
        EXPECT_EQ(r.foco, QString::fromLatin1(caso.foco));
    }
    EXPECT_EQ(huellaTablas(business()), antes);

    // A UUID already registered.
    CompraActivo primera = compra(9202, "1160");
    // 36 characters with the hyphens (8 + 4 + 4 + 4 + 12, plus 4), the length that the "Folio UUID
    // incompleto" rule asks for.
    primera.uuid = QStringLiteral("6F1B7C44-1A2B-4C3D-8E9F-0A1B2C3D4E5F");
    GuardadoActivo g;
    ASSERT_EQ(guarda(primera, g), QString());
    // The invoice number differs from the first one, so the refusal can come from the repeated
    // UUID and not from a repeated number.
    CompraActivo otra = compra(9203, "1160");
    otra.uuid = primera.uuid;
    EXPECT_EQ(guarda(otra, g), QStringLiteral("Ya se encuenta registrado el documento con ese UUID."));
}

TEST_F(GuardadoActivoDb, PasoRechazadoNoDejaNada) {
    qint64 numero = 9300;
    // Kept outside the callbacks because they share them: the first fills the purchase, the second
    // saves it and keeps the message, the third reads that message.
    CompraActivo c;
    QString mensaje;
    QStringList vistos;
    // The helper takes the connection, a preparation, the action and a check to run on a refused
    // write. It returns how many steps were refused, which is tested at the end.
    const int pasos = rechazaCadaPaso(
        business(),
        [&] {
            // A new number per round keeps one attempt from being taken for a repetition of
            // another.
            c = compra(++numero, "250000");
            automovil(c, "250000");
            GuardadoActivo g;
            // The checks are passed here, before the action, so what fails later is a write and
            // not a rule. A failed assertion leaves this callback, not the test.
            ASSERT_FALSE(g.Revisa(c));
            ASSERT_FALSE(g.RevisaNueva(c));
        },
        [&] {
            GuardadoActivo g;
            // The result is not looked at: a refusal is what is wanted, and the message tells how
            // it was reported.
            g.Guarda(c);
            mensaje = g.Mensaje;
        },
        [&](const qv::test::PasoRechazado &paso) {
            // Each refused write closes with the sentence of its part: the
            // invoice (its header) or its lines (the asset line and the
            // movements after the creditor's abono).
            const QString p = paso.procedimiento.toLower();
            if (p.startsWith(QStringLiteral("stpaltafacturamaestro"))) {
                // The end of the message is what is fixed; other text may come before the
                // sentence.
                EXPECT_TRUE(mensaje.endsWith(
                    QStringLiteral("Error al guardar la factura. Hubo un error en el registro de la factura. ")))
                    << mensaje.toStdString();
            }
            if (p.startsWith(QStringLiteral("stpaltafacturadetalle"))) {
                EXPECT_TRUE(mensaje.endsWith(QStringLiteral("Hubo un error al registrar el detalle de la factura. ")))
                    << mensaje.toStdString();
            }
            if (p.startsWith(QStringLiteral("stpaltaactivos"))) {
                EXPECT_TRUE(mensaje.endsWith(QStringLiteral("Hubo un error al registrar el detalle del activo. ")))
                    << mensaje.toStdString();
            }
            // Anything from the first semicolon on is cut, so "stpaltafacturamaestro;1" is kept as
            // "stpaltafacturamaestro" and the exact search below can find it.
            vistos << p.section(u';', 0, 0);
        });
    // Invoice, asset, two lines and the movements at least.
    EXPECT_GE(pasos, 5);
    // The sentences above are checked under conditions on the procedure's name. Without this line
    // the test could pass although the invoice header had never been refused.
    EXPECT_TRUE(vistos.contains(QStringLiteral("stpaltafacturamaestro"))) << vistos.join(u',').toStdString();
}

// Una póliza que no cuadra (el abono al acreedor dos centavos sobre los
// 1,000.00 + 160.00 cargados) se rechaza con la factura nombrada y no deja
// nada; la misma compra cuadrada se guarda.
TEST_F(GuardadoActivoDb, UnaPolizaQueNoCuadraSeRechaza) {
    // The first preparation raises this to 9501, the number the refusal must name, so the
    // unbalanced attempt has to be the first one prepared.
    qint64 numero = 9500;
    CompraActivo c;
    QString mensaje;
    qv::test::rechazaDescuadre(
        business(), [&] { c = compra(++numero, "1160"); },
        [&] {
            GuardadoActivo g;
            mensaje = guarda(c, g);
        },
        [&](bool descuadrada) {
            // The check runs for both attempts: the flag tells the one with the altered entry from
            // the balanced one, which must end with an empty message.
            if (descuadrada) {
                EXPECT_EQ(mensaje,
                          qv::test::textoDescuadreDe(QStringLiteral("de la factura 9501"), QStringLiteral("1160")));
            } else {
                EXPECT_EQ(mensaje, QString());
            }
        });
}

TEST_F(GuardadoActivoDb, ModificaYElimina) {
    CompraActivo c = compra(9400, "1160");
    GuardadoActivo g;
    ASSERT_EQ(guarda(c, g), QString());
    ActivoRegistrado r;
    ASSERT_TRUE(GuardadoActivo::Busca(9400, acreedor, r));
    // A purchase just saved and read back must show no change. A field that did not survive the
    // round trip would make the window see an edit where there is none.
    EXPECT_FALSE(GuardadoActivo::HayCambios(c, r));
    c.activo.modelo = QStringLiteral("Latitude 7450");
    c.activo.descripcion = QStringLiteral("Portátil");
    EXPECT_TRUE(GuardadoActivo::HayCambios(c, r));
    ASSERT_TRUE(g.Modifica(r.idFactura, c)) << g.Mensaje.toStdString();
    // Read again from the database, because the earlier record still holds the data from before
    // the change.
    ASSERT_TRUE(GuardadoActivo::Busca(9400, acreedor, r));
    EXPECT_EQ(r.modelo, QStringLiteral("Latitude 7450"));
    EXPECT_EQ(r.descripcion, QStringLiteral("Portátil"));

    // Deleting takes the invoice, its asset and its movements away.
    const int movimiento = g.NumMovimiento;
    ASSERT_TRUE(g.Elimina(r.idFactura)) << g.Mensaje.toStdString();
    EXPECT_FALSE(GuardadoActivo::Busca(9400, acreedor, r));
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM contabilidad WHERE nummovimiento = :n"), {{"n", movimiento}}),
              0);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM activos WHERE idactivo = :a"), {{"a", g.IDActivo}}), 0);
}

TEST_F(GuardadoActivoDb, DosAcreedoresConElMismoNumero) {
    // A second sundry creditor that also numbers its invoices from 1.
    DatosDeudor d;
    d.tipoPersona = QStringLiteral("Moral");
    d.razonSocial = QStringLiteral("FINANCIERA DEL CENTRO SA DE CV");
    d.rfc = QStringLiteral("FCE020202CD2");
    d.domicilio = QStringLiteral("Juárez");
    d.colonia = QStringLiteral("Centro");
    d.localidad = QStringLiteral("Puebla");
    RegistroDeudor r;
    // Registered under the same parent account as the demo creditor. The id of the new account
    // comes back, and anything not above zero is a failure explained in the message.
    const int otro = r.Guarda(f().IDCuentaPorNomFijo(QStringLiteral("ACREEDORES DIVERSOS")),
                              f().IDMonedaPorTipo(QStringLiteral("Pesos")), d);
    ASSERT_GT(otro, 0) << r.Mensaje.toStdString();
    CompraActivo primera = compra(9450, "1160");
    GuardadoActivo g1;
    ASSERT_EQ(guarda(primera, g1), QString());
    CompraActivo segunda = compra(9450, "2320");
    segunda.idAcreedor = otro;
    // The RFC has to change along with the creditor, since `compra` fills in those of the demo
    // one.
    segunda.idRFC = int(uno(
        QStringLiteral("SELECT idrfc FROM \"cuentas contables detalles\" WHERE idcuentacontable = :c"), {{"c", otro}}));
    // Asked for after the first purchase is saved, so that the proposal can take its asset into
    // account.
    segunda.numActivoTexto = QString::number(GuardadoActivo::NumActivoPropuesto());
    GuardadoActivo g2;
    ASSERT_EQ(guarda(segunda, g2), QString());
    EXPECT_NE(g1.IDFactura, g2.IDFactura);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM facturas WHERE numfactura = 9450 AND tipofactura = "
                                 "'Proveedor'")),
              2);
    // The same creditor's number twice is still refused, with nothing written.
    CompraActivo repetida = compra(9450, "1160");
    // With a newly proposed asset number, the creditor's repeated invoice number is left as the
    // reason for the refusal.
    repetida.numActivoTexto = QString::number(GuardadoActivo::NumActivoPropuesto());
    const QStringList antes = huellaTablas(business());
    GuardadoActivo g3;
    EXPECT_NE(guarda(repetida, g3), QString());
    EXPECT_EQ(huellaTablas(business()), antes);
}

// --- The creditor's CFDI ---------------------------------------------------------------

// A stamped 3.2 invoice in the spelling of its time, addressed to `receptor`.
QByteArray cfdi32(const QString &emisor, const QString &receptor) {
    // The amounts agree with each other, 10,000 + 1,600 = 11,600, so the result can be saved as a
    // purchase. The receiver's name and the UUID are fixed whatever RFCs are passed: the tests
    // rely on that name in a message and on that UUID being the same in the files built here.
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                           "<cfdi:Comprobante xmlns:cfdi=\"http://www.sat.gob.mx/cfd/3\" version=\"3.2\" serie=\"F\" "
                           "folio=\"1234\" fecha=\"2024-05-20T10:00:00\" subTotal=\"10000.00\" total=\"11600.00\" "
                           "Moneda=\"MXN\" tipoDeComprobante=\"ingreso\"><cfdi:Emisor rfc=\"") +
            emisor + QStringLiteral("\" nombre=\"Proveedor\"/><cfdi:Receptor rfc=\"") + receptor +
            QStringLiteral("\" nombre=\"OTRA EMPRESA SA\"/><cfdi:Impuestos><cfdi:Traslados>"
                           "<cfdi:Traslado impuesto=\"IVA\" tasa=\"16\" importe=\"1600.00\"/></cfdi:Traslados>"
                           "</cfdi:Impuestos><cfdi:Complemento><tfd:TimbreFiscalDigital "
                           "xmlns:tfd=\"http://www.sat.gob.mx/TimbreFiscalDigital\" version=\"1.0\" "
                           "UUID=\"AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE\" FechaTimbrado=\"2024-05-20T10:05:00\" "
                           "selloCFD=\"x\" noCertificadoSAT=\"20001000000100005761\" selloSAT=\"y\"/>"
                           "</cfdi:Complemento></cfdi:Comprobante>\n"))
        .toUtf8();
}

TEST_F(GuardadoActivoDb, FacturaLeidaDelCFDI) {
    QTemporaryDir dir;
    const auto archivo = [&](const char *nombre, const QByteArray &bytes) {
        // The file is closed when `f` goes out of scope, so its bytes are on disk before the
        // returned path is used. The folder and its files go away with `dir`.
        const QString ruta = dir.filePath(QString::fromLatin1(nombre));
        QFile f(ruta);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return ruta;
    };
    dbm().RFCEmpresa = QStringLiteral("EMP010101AB1");
    // Issuer and receiver are both the company, so the receiver is right and the refusal must come
    // from the issuer.
    const QString propio =
        archivo("propio.xml", cfdi32(QStringLiteral("EMP010101AB1"), QStringLiteral("EMP010101AB1")));
    const QString ajeno = archivo("ajeno.xml", cfdi32(QStringLiteral("PRO010203AB4"), QStringLiteral("OTR010101AB1")));
    const QString bueno = archivo("bueno.xml", cfdi32(QStringLiteral("PRO010203AB4"), QStringLiteral("EMP010101AB1")));
    const QString texto = archivo("nota.xml", "no es un CFDI");
    struct Caso {
        QString archivo;
        const char *mensaje;
        bool leido;
    };
    const Caso casos[] = {
        {propio, "El emisor de esta factura, es usted mismo RFC: EMP010101AB1. Seleccione otro comprobante. ", false},
        {ajeno, "Este documento no pertenece a esta empresa, es de OTRA EMPRESA SA. Seleccione otro documento. ",
         false},
        {texto, "El archivo nota.xml no es un CFDI que se pueda leer: no es un XML bien formado (línea 1).", false},
        {bueno, "", true},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.archivo.toStdString());
        // The invoice number "1" is a marker: a document that is refused must leave it in place,
        // and one that is read replaces it with series and folio, "F1234".
        CompraActivo c = compra(1, "1");
        GastoCFDI g;
        // Starts as true so that a false afterwards must have been set by the call.
        bool leido = true;
        EXPECT_EQ(GuardadoActivo::LeeCFDI(caso.archivo, c, g, leido), QString::fromUtf8(caso.mensaje));
        EXPECT_EQ(leido, caso.leido);
        EXPECT_EQ(c.numFacturaTexto, caso.leido ? QStringLiteral("F1234") : QStringLiteral("1"));
    }

    // Read in and saved: the document's amounts, date and UUID.
    CompraActivo c = compra(1, "1");
    GastoCFDI g;
    bool leido = false;
    ASSERT_EQ(GuardadoActivo::LeeCFDI(bueno, c, g, leido), QString());
    EXPECT_EQ(c.fecha, QDate(2024, 5, 20));
    // The rate of the document also decides the account for its IVA, which the clerk does not
    // choose here.
    EXPECT_EQ(c.tasa, Currency(16));
    EXPECT_EQ(c.idCuentaIVA, iva16);
    GuardadoActivo s;
    ASSERT_EQ(guarda(c, s), QString());
    // The document says nothing of the kind of asset, so the charge goes to the computer account
    // that `compra` set, with the amounts taken from the file.
    QStringList esperados{mov("Abono", acreedor, "11600.00"), mov("Cargo", computo, "10000.00"),
                          mov("Cargo", iva16, "1600.00")};
    esperados.sort();
    EXPECT_EQ(movimientos(s.NumMovimiento), esperados);
    // "F1234" is stored split in two, series F and number 1234, next to the UUID.
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM facturas WHERE idfactura = :f AND serie = 'F' AND numfactura = "
                                 "1234 AND uuid = 'AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE'"),
                  {{"f", s.IDFactura}}),
              1);
    // The same document again is refused.
    CompraActivo otra = compra(1, "1");
    // The repeated UUID is caught on reading, before the clerk goes on to save.
    EXPECT_EQ(GuardadoActivo::LeeCFDI(bueno, otra, g, leido),
              QStringLiteral("Ya se encuenta registrado el documento con ese UUID."));

    // A 4.0 invoice as suppliers send them now.
    dbm().RFCEmpresa = QStringLiteral("COSC8001137NA");
    CompraActivo nueva = compra(1, "1");
    // The company's RFC was changed above to that of the sample's receiver; otherwise the document
    // would be refused as belonging to another company. `QV_SAT_DIR` must expand to a string
    // literal, because it is joined to the path at compile time.
    ASSERT_EQ(GuardadoActivo::LeeCFDI(QStringLiteral(QV_SAT_DIR "/samples/cfdiutils_cfdi40-real.xml"), nueva, g, leido),
              QString());
    EXPECT_TRUE(leido);
    EXPECT_EQ(nueva.numFacturaTexto, QStringLiteral("O52375239"));
    // The same split as in the amounts table: 862.07 + 137.93 = 1,000.00.
    EXPECT_EQ(nueva.importes.subtotal.toString(2), QStringLiteral("862.07"));
    EXPECT_EQ(nueva.importes.iva.toString(2), QStringLiteral("137.93"));
    EXPECT_EQ(nueva.importes.total.toString(2), QStringLiteral("1000.00"));
}

// --- Paid from the payment window ------------------------------------------------------

TEST_F(GuardadoActivoDb, PagadaDesdeElPagoYYaNoSeElimina) {
    CompraActivo c = compra(9500, "250000");
    automovil(c, "250000");
    GuardadoActivo g;
    ASSERT_EQ(guarda(c, g), QString());

    // Plays the part of the payment window's asset panel: it carries the creditor and the invoices
    // to pay. It is passed by address, so it has to live until `Guarda` returns.
    PanelActivos panel;
    panel.acreedor = acreedor;
    panel.filas = qv::payments::FacturasActivo(acreedor, Currency(250000));
    ASSERT_EQ(panel.filas.size(), 1);
    qv::payments::Pago p;
    p.IDBancoCuenta =
        int(uno(QStringLiteral("SELECT idcuentacontable FROM \"bancos cuentas\" WHERE idempresa = 1 "
                               "AND numbanco = 1")));
    p.TipoMonedaBanco = QStringLiteral("Pesos");
    p.TipoCheque = QStringLiteral("Cheque");
    p.NumCheque = 950;
    // The dates fall in the year and month set below, and the payment is later than the purchase.
    p.FechaCaptura = p.FechaCheque = QDate(2024, 6, 20).startOfDay();
    p.Ejercicio = 2024;
    p.Mes = 6;
    // The check covers the whole invoice, the non-deductible part included, so the balance has to
    // reach zero.
    p.ImporteCheque = Currency(250000);
    p.Beneficiario = QStringLiteral("ARRENDADORA DE ACTIVOS DEMO SA DE CV");
    p.Cuentas = qv::payments::CuentasPago::Busca();
    qv::payments::GuardaPago pago;
    ASSERT_TRUE(pago.Guarda(p, {&panel})) << (p.Errores + p.Avisos.join(u' ')).toStdString();
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM vista_facturas_datos_principales WHERE idfactura = :f AND "
                                 "saldoapagar = 0 AND estadoregistro = 'Pagado'"),
                  {{"f", g.IDFactura}}),
              1);
    // The IVA paid moves from pending to settled.
    const int ivaRecuperado =
        f().IDSubCuentaPorNomFijo(f().IDCuentaPorNomFijo(QStringLiteral("IVA RECUPERADO")), QStringLiteral("16"));
    // 28,000 is the IVA on the deductible 175,000, not on the whole price. The check's id is read
    // from the payment after it has been saved.
    EXPECT_EQ(
        uno(QStringLiteral("SELECT SUM(importe) FROM contabilidad WHERE documentoref = 'CH' AND iddocumentoref = :c "
                           "AND tipomovimiento = 'Cargo' AND idcuentacontable = :k"),
            {{"c", p.IDCheque}, {"k", ivaRecuperado}}),
        Currency(28000).raw());

    // A purchase a payment already paid is not deleted.
    const QStringList antes = huellaTablas(business());
    EXPECT_FALSE(g.Elimina(g.IDFactura));
    EXPECT_EQ(g.Mensaje, QStringLiteral("No se puede eliminar la factura porque tiene cheques relacionados a ella. "));
    EXPECT_EQ(huellaTablas(business()), antes);
}

}  // namespace
}  // namespace qv::test
