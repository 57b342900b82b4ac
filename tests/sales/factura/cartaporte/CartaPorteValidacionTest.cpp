// The carta porte checks of the invoice window as tables of cases: each case
// spoils one captured value of an otherwise right capture and names the
// sentences that must (and must not) appear.  Then the save command: a carta
// porte that fails a check stops the save with the gathered sentences and
// writes nothing.
#include "CartaPorteFixture.h"
#include "platform/money/AmountText.h"
#include "sales/factura/CFDIFactura.h"
#include "sales/factura/PasoAislado.h"
#include "sales/factura/ValidacionFactura.h"
#include "tests/sales/factura/FacturaAGuardar.h"
#include "ui_TfrmAltaFacElecV33.h"

#include <functional>

using namespace qv;

namespace {

using Ventana = TfrmAltaFacElecV33;
using Ui_ = Ui::TfrmAltaFacElecV33;

// One row of a table that corre runs: how to spoil a right capture and what the check must answer.
// The list of expected sentences also fixes the result: a row without any must be accepted, a row
// with at least one must be refused.
struct Caso {
    const char *nombre;
    // May be null, as in the rows that try the untouched capture; corre tests it before calling,
    // because calling an empty std::function throws std::bad_function_call.
    std::function<void(Ventana &, Ui_ &)> estropea;
    std::vector<const char *> esperadas;
    // Has a default so that a row can end after its expected sentences. It is filled where two
    // sentences lie close together and only one of them may appear.
    std::vector<const char *> ausentes = {};
};

// Holds the right captures and the loop shared by the tests below. The captures write into an open
// window, so a test can lay one down, spoil it and lay it down again without opening another
// window.
class CartaPorteValidacion : public test::CartaPorteTest {
protected:
    // A right location capture: an origin with its sender.
    void ubicacionCorrecta(Ventana &w, const char *tipo) {
        auto *u = w.ui.get();
        // The type decides the person as well: "Origen" brings the Remitente, while other text, in
        // these tests "Destino", brings the Destinatario. The two have different RFCs and ids, so
        // they can't be mistaken for each other.
        const bool origen = QString::fromLatin1(tipo) == QLatin1String("Origen");
        const ClienteDevuelto p = origen ? persona(QStringLiteral("Remitente"), QStringLiteral("EKU9003173C9"),
                                                   QStringLiteral("Remitente Uno"), 601)
                                         : persona(QStringLiteral("Destinatario"), QStringLiteral("XIQB891116QE4"),
                                                   QStringLiteral("Destinatario Uno"), 602);
        // The type is chosen first and the person is handed over after it, so the window receives
        // a person whose role agrees with the type already selected. Keep this order when adding
        // fields.
        test::eligeEnLista(u->cbxTipoUbicacion, u->cbxTipoUbicacion->findText(QString::fromLatin1(tipo)));
        w.RecibeCliente(p);
        // Day first: SingleLocation expects this text to come back as 5 March 2024, not 3 May.
        u->edtFechaSalLlega->setText(QStringLiteral("05/03/2024"));
        u->edtHoraSalLlega->setText(QStringLiteral("08:00:00"));
    }
    // A right goods line capture.
    void mercanciaCorrecta(Ventana &w) {
        // Leaves the hazardous material choice alone; a caller whose cases change it has to set it
        // back, as SingleGoodsLine does.
        auto *u = w.ui.get();
        test::eligeClave(u->cbxBienesTransp, QStringLiteral("10101500"));
        test::eligeClave(u->cbxUnidadMerc, QStringLiteral("H87"));
        test::eligeClave(u->cbxUnidadPeso, QStringLiteral("KGM"));
        u->edtCantidadMerc->setText(QStringLiteral("2"));
        u->edtPesoKgMerc->setText(QStringLiteral("10.5"));
    }
    // A right motor transport and operator.
    void transporteCorrecto(Ventana &w) {
        // Fills in the fields that the motor transport cases blank or change, so running it again
        // undoes the case before.
        auto *u = w.ui.get();
        test::eligeClave(u->cbxTipoPermSCTAuto, QStringLiteral("TPAF01"));
        u->edtNumPermSCTAuto->setText(QStringLiteral("SCT-1"));
        test::eligeClave(u->cbxConfigAuto, QStringLiteral("C2"));
        u->edtPlacaVM->setText(QStringLiteral("ABC1234"));
        u->edtAnioVM->setText(QStringLiteral("2020"));
        u->edtNomAsegRespCiv->setText(QStringLiteral("Seguros Sur"));
        u->edtNumPolizaRespCiv->setText(QStringLiteral("RC-1"));
        test::eligeClave(u->cbxRemolque, QStringLiteral("CTR004"));
        u->edtPlacaRemolque->setText(QStringLiteral("REM-1"));
    }
    // Runs one check over a table on a single window: correcto, then the spoiling, then the check.
    // State carries over from row to row, so correcto must put back whatever an earlier row
    // spoiled if a later row depends on it. The check comes as a pointer to member, which lets the
    // same loop serve the ValidacionFactura methods that take nothing and return bool.
    void corre(Ventana &w, const std::vector<Caso> &casos, const std::function<void(Ventana &)> &correcto,
               bool (ValidacionFactura::*check)()) {
        for (const Caso &c : casos) {
            // The expectations below sit on the same source lines for the whole table; the trace
            // adds the row's name to a failure so it can be told which row broke.
            SCOPED_TRACE(c.nombre);
            correcto(w);
            if (c.estropea) c.estropea(w, *w.ui);
            const ResultadoPaso r = pasoAislado(w, check);
            // Ties the result to the table: "sin fecha" expects one sentence, so hecho must be
            // false; "correcta" expects none, so hecho must be true.
            EXPECT_EQ(r.hecho, c.esperadas.empty()) << r.mensaje.toStdString();
            // Looks for each sentence inside the gathered text, so further sentences don't fail a
            // row unless they are listed in ausentes. The literals hold accented letters and are
            // therefore decoded as UTF-8.
            for (const char *e : c.esperadas)
                EXPECT_TRUE(r.mensaje.contains(QString::fromUtf8(e)))
                    << "falta: " << e << "\nen: " << r.mensaje.toStdString();
            for (const char *a : c.ausentes)
                EXPECT_FALSE(r.mensaje.contains(QString::fromUtf8(a)))
                    << "sobra: " << a << "\nen: " << r.mensaje.toStdString();
        }
    }
};

TEST_F(CartaPorteValidacion, SingleLocation) {
    Ventana *w = abre();
    ASSERT_NE(w, nullptr);
    // The RFC rows part two situations: the 11 characters of "EKU9003173C" give only the length
    // sentence, while an empty box gives both the missing and the length sentence. The blank time
    // row expects no sentence, since a missing hour is accepted where a missing date is not.
    const std::vector<Caso> casos = {
        {"correcta", nullptr, {}},
        {"destino correcto", [this](Ventana &v, Ui_ &) { ubicacionCorrecta(v, "Destino"); }, {}},
        {"sin tipo", [](Ventana &, Ui_ &u) { u.cbxTipoUbicacion->setCurrentIndex(-1); },
         {" Debe seleccionar correctamente el tipo de ubicación de Origen o Destino. "}},
        {"hora vacía es mediodía",
         [](Ventana &, Ui_ &u) { u.edtHoraSalLlega->clear(); }, {}},
        {"sin fecha", [](Ventana &, Ui_ &u) { u.edtFechaSalLlega->clear(); },
         {" Debe capturar correctamente la fecha y hora de salida de la mercancía. "}},
        {"rfc de 11", [](Ventana &, Ui_ &u) { u.edtRFCRemDest->setText(QStringLiteral("EKU9003173C")); },
         {" El rfc del remitente debe tener la longitud de 12 o 13 caracteres. "},
         {" Debe seleccionar correctamente el rfc del remitente. "}},
        {"rfc vacío", [](Ventana &, Ui_ &u) { u.edtRFCRemDest->clear(); },
         {" Debe seleccionar correctamente el rfc del remitente. ",
          " El rfc del remitente debe tener la longitud de 12 o 13 caracteres. "}},
        {"sin nombre del destinatario",
         [this](Ventana &v, Ui_ &u) {
             // corre has just laid down an origin, so the row replaces it with a destination
             // before spoiling it. Clearing the name first would be useless, as ubicacionCorrecta
             // hands over the person again.
             ubicacionCorrecta(v, "Destino");
             u.edtNomRemDest->clear();
         },
         {" Debe seleccionar correctamente el nombre del destintario. "}},
        {"destino sin fecha",
         [this](Ventana &v, Ui_ &u) {
             ubicacionCorrecta(v, "Destino");
             // Well formed but impossible, as February 2024 ends on the 29th. It must be refused
             // with the same kind of sentence as a blank date, here worded for the arrival.
             u.edtFechaSalLlega->setText(QStringLiteral("31/02/2024"));
         },
         {" Debe capturar correctamente la fecha y hora de llegada aproximada de la mercancía. "}},
        {"sin estado ni país", [](Ventana &, Ui_ &u) {
             // Blanks only the visible texts. The catalogue id kept in Remitente is tried by the
             // next row, which sets it to 0 and leaves the texts filled: text and id are checked
             // apart, with different sentences.
             u.edtEstadoUbi->clear();
             u.edtPaisUbi->clear();
         },
         {" Debe seleccionar correctamente el estado del remitente. ",
          " Debe seleccionar correctamente el país del remitente. "}},
        {"sin país del catálogo", [](Ventana &v, Ui_ &) { v.Remitente.idCatPais = 0; },
         {" Debe seleccionar correctamente el identificador del país del remitente. "}},
        {"sin código postal", [](Ventana &, Ui_ &u) { u.edtCPUbi->clear(); },
         {" Debe seleccionar correctamente el código postal del remitente. "}},
    };
    corre(
        *w, casos, [this](Ventana &v) { ubicacionCorrecta(v, "Origen"); }, &ValidacionFactura::ValidarUbicacion);
    // The blank time was taken at noon.
    ubicacionCorrecta(*w, "Origen");
    w->ui->edtHoraSalLlega->clear();
    // Must pass before the location is added, otherwise the row read back below would prove
    // nothing about the blank time.
    ASSERT_TRUE(ValidacionFactura(*w).ValidarUbicacion());
    // The location added states it so to the save.
    QTest::mouseClick(w->ui->btnAgregarUbicacion, Qt::LeftButton);
    qv::documents::CartaPorteFactura filas;
    // Reads the locations back from the window in the form the save uses. On failure the window's
    // own message is printed, since the bool alone doesn't tell the cause.
    ASSERT_TRUE(CFDIFactura(*w).UbicacionesCartaPorte(filas)) << RespuestaVentanaFactura(*w).Mensaje().toStdString();
    // Exactly one, from the single click: the many runs of ValidarUbicacion above must not have
    // added rows of their own.
    ASSERT_EQ(filas.ubicaciones.size(), 1u);
    EXPECT_EQ(filas.ubicaciones.front().fechaHoraSalLlega, QDateTime(QDate(2024, 3, 5), QTime(12, 0)));
}

TEST_F(CartaPorteValidacion, SingleGoodsLine) {
    Ventana *w = abre();
    ASSERT_NE(w, nullptr);
    // Entry 0 of these lists stands for nothing chosen. One missing choice can bring several
    // sentences, because id, key and name are checked separately: the goods and the unit give
    // three each, the weight unit two.
    const std::vector<Caso> casos = {
        {"correcta", nullptr, {}},
        {"sin bienes", [](Ventana &, Ui_ &u) { u.cbxBienesTransp->setCurrentIndex(0); },
         {" No está selecciondo el identificador de la clave de los bienes transportados. ",
          " No está seleccionda la clave de los bienes transportados. ",
          " No está seleccionda el nombre de los bienes transportados. "}},
        {"cantidad cero", [](Ventana &, Ui_ &u) { u.edtCantidadMerc->setText(QStringLiteral("0")); },
         {" Debe capturar la cantidad de las mercancías. "}},
        {"sin unidad", [](Ventana &, Ui_ &u) { u.cbxUnidadMerc->setCurrentIndex(0); },
         {" No está selecciondo el identificador de la unidad de la mercancía. ",
          " No está seleccionda la clave de la unidad de la mercancía. ",
          " No está selecciondo el nombre de la unidad de la mercancía. "}},
        {"peligroso sin material ni embalaje",
         [](Ventana &v, Ui_ &u) {
             // Setting the radio button is followed by a direct call to its handler, and the two
             // lists go to entry 0 only after that. Whatever the handler does to them, the check
             // then meets hazardous goods with neither material nor packaging chosen.
             u.rbMatPeligSi->setChecked(true);
             v.rgpMatPeligClick();
             u.cbxMatPeligroso->setCurrentIndex(0);
             u.cbxTipoEmbalaje->setCurrentIndex(0);
         },
         {" No está selecciondo el identificador de la clave de material peligroso. ",
          " No está seleccionda la clave de material peligroso. ",
          " No está selecciondo el identificador del tipo de embalaje para el material peligroso. ",
          " No está seleccionda la clave del tipo de embalaje para el  material peligroso. "}},
        {"sin peso", [](Ventana &, Ui_ &u) { u.edtPesoKgMerc->clear(); },
         {" Debe capturar el peso en kg de la mercancía. "}},
        {"sin unidad de peso", [](Ventana &, Ui_ &u) { u.cbxUnidadPeso->setCurrentIndex(0); },
         {" No está selecciondo el identificador de la unidad peso de la mercancía. ",
          " No está seleccionda la clave de la unidad peso de la mercancía. "}},
    };
    corre(
        *w, casos,
        [this](Ventana &v) {
            // mercanciaCorrecta doesn't touch the hazardous choice, so it is turned back to No
            // here. Without this the rows after the hazardous one would still be checked as
            // hazardous goods.
            mercanciaCorrecta(v);
            v.ui->rbMatPeligNo->setChecked(true);
            v.rgpMatPeligClick();
        },
        &ValidacionFactura::ValidarMercancia);

    // A weight that is not a number is refused as typed, never read as 0.
    mercanciaCorrecta(*w);
    // Differs from the "sin peso" row: an empty weight is a gathered sentence, while text that
    // can't be converted leaves the check as an exception.
    w->ui->edtPesoKgMerc->setText(QStringLiteral("abc"));
    try {
        ValidacionFactura(*w).ValidarMercancia();
        // Reached only if the check returns, whether with true or false; either way the expected
        // exception didn't come.
        ADD_FAILURE() << "aceptó 'abc' como peso";
    } catch (const qv::TextConversionError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("'abc' no es un valor numérico válido."));
    }
}

TEST_F(CartaPorteValidacion, GeneralDataTotalsAndGrids) {
    Ventana *w = abre();
    ASSERT_NE(w, nullptr);
    auto *u = w->ui.get();
    // The right general data, used for two tables. It also puts back the declared totals, 2 goods
    // and 30.75, which the second table compares with the grid.
    const auto general = [this](Ventana &v) {
        auto *x = v.ui.get();
        x->edtTotalDistRec->setText(QStringLiteral("200.5"));
        x->edtNumTotalMerc->setText(QStringLiteral("2"));
        x->edtPesoBrutoTotal->setText(QStringLiteral("30.75"));
        // Selects by position: the index of "KGM" in cbxCveUnidadPeso is used as the index in the
        // visible list, so both must keep the same order.
        x->cbxUnidadPeso->setCurrentIndex(v.cbxCveUnidadPeso.indexOf(QStringLiteral("KGM")));
        // Set straight on the window, as this table captures no goods line that could supply it;
        // the last row clears it to get the name sentence.
        v.NomUnidadMerc = QStringLiteral("Pieza");
        Q_UNUSED(this);
    };
    const std::vector<Caso> casos = {
        {"correcta", nullptr, {}},
        {"sin vía", [](Ventana &, Ui_ &u) { u.cbxViaEntSal->setCurrentIndex(0); },
         {" No está selecciondo el identificador de la clave de transporte. ",
          " No está seleccionda la clave de transporte. "}},
        {"sin distancia", [](Ventana &, Ui_ &u) { u.edtTotalDistRec->clear(); },
         {" Debe capturar el total de la distanci recorrida (en km). "}},
        {"sin mercancías ni peso",
         [](Ventana &, Ui_ &u) {
             // Covers both ways of having no total: a count of zero and a weight left blank.
             u.edtNumTotalMerc->setText(QStringLiteral("0"));
             u.edtPesoBrutoTotal->clear();
         },
         {" Debe capturar el número total de las mercancías transportadas. ",
          " Debe capturar el total del peso bruto de la mercncía. "}},
        {"sin unidad de peso", [](Ventana &, Ui_ &u) { u.cbxUnidadPeso->setCurrentIndex(0); },
         {" No está selecciondo el identificador de la unidad peso de la mercancía. ",
          " No está seleccionda la clave de la unidad peso de la mercancía. "}},
        {"sin unidad de la última mercancía", [](Ventana &v, Ui_ &) { v.NomUnidadMerc.clear(); },
         {" No está selecciondo el nombre de la unidad de la mercancía. "}},
    };
    corre(*w, casos, general, &ValidacionFactura::ValidarCartaPorte);

    // Goods totals against the grid: 10.5 + 20.25 = 30.75 declared.
    mercancia(w, "10101500", "2", "10.5");
    mercancia(w, "10101500", "1", "20.25");
    // The declared number counts grid rows, not pieces: the quantities 2 and 1 add up to 3, yet
    // declaring 3 is refused and 2 is accepted. In that row the weight still agrees, so its
    // sentence must be absent. The 30.7501 row demands that a difference of 0.0001 be noticed, so
    // a comparison rounded to three decimals would fail it.
    const std::vector<Caso> totales = {
        {"cuadran", nullptr, {}},
        {"tres declaradas y dos filas", [](Ventana &, Ui_ &u) { u.edtNumTotalMerc->setText(QStringLiteral("3")); },
         {" El número total de mercancías debe coincidir con la lista de las mercancías. "},
         {" Debe corresponder la suma del Peso en Kg con el Peso Bruto Total de las mercancías. "}},
        {"peso distinto", [](Ventana &, Ui_ &u) { u.edtPesoBrutoTotal->setText(QStringLiteral("30.7501")); },
         {" Debe corresponder la suma del Peso en Kg con el Peso Bruto Total de las mercancías. "}},
    };
    corre(*w, totales, general, &ValidacionFactura::ValidarTotalesMercancias);

    // The goods rows as the grid holds them (every cell may be edited).
    qv::ui::Grid *g = u->grdMercancias;
    // setCell takes the column first and the row second, and the row is the number that the
    // sentence gives after "Fila". A quantity of "0" and a blank weight both count as missing.
    const std::vector<Caso> filas = {
        {"correctas", nullptr, {}},
        {"sin clave ni id", [g](Ventana &, Ui_ &) {
             // Both cells are spoiled, the first with a blank and the second with a zero, which
             // must count as no id.
             g->setCell(2, 2, QString());
             g->setCell(17, 2, QStringLiteral("0"));
         },
         {" Debe estar indicada la clave de los Bienes Transportados, Fila 2 "}},
        {"sin descripción", [g](Ventana &, Ui_ &) { g->setCell(23, 1, QString()); },
         {" Debe estar indicada la descrpción de los Bienes Transportados, Fila 1 "}},
        {"cantidad y peso cero", [g](Ventana &, Ui_ &) {
             g->setCell(3, 1, QStringLiteral("0"));
             g->setCell(7, 1, QString());
         },
         {" Debe estar indicada la cantidad de la mercancía de los Bienes Transportados, Fila 1 ",
          " Debe estar indicado el peso en kg de las mercancías, Fila 1 "}},
        {"sin unidad", [g](Ventana &, Ui_ &) { g->setCell(4, 2, QString()); },
         {" Debe estar indicada la clave de la unidad de la mercancía, Fila 2 "}},
    };
    // Copies taken while both rows are still right. They have to be read before corre, whose rows
    // overwrite cells in the grid itself.
    const QStringList fila1 = g->rowTexts(1), fila2 = g->rowTexts(2);
    corre(
        *w, filas,
        [&](Ventana &) {
            // Whole rows are put back, not single cells, so a new case may spoil any column
            // without changes here.
            g->setRow(1, fila1);
            g->setRow(2, fila2);
        },
        &ValidacionFactura::ValidarMercancias);
    // A key and its id both missing give the sentence twice.
    g->setRow(1, fila1);
    // The table can't see this, since it only asks whether a sentence appears, not how often.
    g->setCell(2, 1, QString());
    g->setCell(17, 1, QString());
    const ResultadoPaso r = pasoAislado(*w, &ValidacionFactura::ValidarMercancias);
    EXPECT_FALSE(r.hecho);
    // Counts the sentence of row 1 alone. Row 2 still has the unit blanked by the last case, which
    // adds its own "Fila 2" sentence without altering this count.
    EXPECT_EQ(r.mensaje.count(QStringLiteral(" Debe estar indicada la clave de los Bienes Transportados, Fila 1 ")),
              2);
}

TEST_F(CartaPorteValidacion, LocationRows) {
    Ventana *w = abre();
    ASSERT_NE(w, nullptr);
    qv::ui::Grid *g = w->ui->grdUbicacionesCP;
    ubicacion(w, "Origen",
              persona(QStringLiteral("Remitente"), QStringLiteral("EKU9003173C9"), QStringLiteral("Rem"), 701),
              "05/03/2024");
    ubicacion(w, "Destino",
              persona(QStringLiteral("Destinatario"), QStringLiteral("XIQB891116QE4"), QStringLiteral("Des"), 702),
              "06/03/2024", "10:00:00", "100");
    // Two locations plus the heading row 0, which is why the data are read and spoiled at rows 1
    // and 2.
    ASSERT_EQ(g->rowCount(), 3);
    const QStringList fila1 = g->rowTexts(1), fila2 = g->rowTexts(2);
    // The type is compared without regard to case, so "origen" passes. An unknown type doesn't end
    // the row's checks: it gets its own sentence and then the destination's.
    const std::vector<Caso> casos = {
        {"correctas", nullptr, {}},
        {"origen en minúsculas", [g](Ventana &, Ui_ &) { g->setCell(1, 1, QStringLiteral("origen")); }, {}},
        {"tipo desconocido se prueba como destino",
         [g](Ventana &, Ui_ &) {
             // The RFC is blanked too, because its sentence names the role: seeing "Destinatario"
             // and not "Remitente" shows which branch the unknown type took.
             g->setCell(1, 1, QStringLiteral("Escala"));
             g->setCell(3, 1, QString());
         },
         {" Debe estar indicado el tipo de ubicación (Origen, Destino), Fila 1 ",
          " Debe estar indicado el RFC del Destinatario, Fila 1 "},
         {" Debe estar indicado el RFC del Remitente, Fila 1 "}},
        {"remitente incompleto",
         [g](Ventana &, Ui_ &) {
             // Six blanked cells, six expected sentences, all for row 1. The RFC in column 3
             // stays, unlike in the destination case below.
             for (int c : {7, 16, 17, 18, 19, 20}) g->setCell(c, 1, QString());
         },
         {" Debe estar seleccionado correctamente el Remitente, Fila 1 ",
          " Debe estar indicada correctamente la fecha y hora de salida de la mercancía, Fila 1 ",
          " Debe estar indicado el Estado del Remitente, Fila 1 ", " Debe estar indicado el País del Remitente, Fila 1 ",
          " Debe estar indicado correctamente la clave de país del Remitente, Fila 1 ",
          " Debe estar indicado el Código Postal del Remitente, Fila 1 "}},
        {"destinatario incompleto",
         [g](Ventana &, Ui_ &) {
             // The same columns plus the RFC in column 3, so seven sentences, now for row 2 and
             // worded for the arrival and the Destinatario.
             for (int c : {3, 7, 16, 17, 18, 19, 20}) g->setCell(c, 2, QString());
         },
         {" Debe estar indicado correctamente el Destinatario, Fila 2 ",
          " Debe estar indicado el RFC del Destinatario, Fila 2 ",
          " Debe estar indicada correctamente la fecha y hora de llegada aproximada de la mercancía, Fila 2 ",
          " Debe estar indicado el Estado del Destinatario, Fila 2 ",
          " Debe estar indicado el País del Destinatario, Fila 2 ",
          " Debe estar indicado correctamente la clave de país del Destinatario, Fila 2 ",
          " Debe estar indicado el Código Postal del Destinatario, Fila 2 "}},
    };
    corre(
        *w, casos,
        [&](Ventana &) {
            // Also brings back the type in column 1, which two of the cases overwrite; the sender
            // case needs row 1 to be an origin again.
            g->setRow(1, fila1);
            g->setRow(2, fila2);
        },
        &ValidacionFactura::ValidarUbicaciones);
}

TEST_F(CartaPorteValidacion, MotorTransportAndOperator) {
    // Stored before the window opens, with the number 3 that conOperador types later. The interior
    // number and the reference are given so that the address at the end of the test has both to
    // show.
    ASSERT_GT(operador(3, QStringLiteral("B"), QStringLiteral("Frente al parque")), 0);
    Ventana *w = abre();
    ASSERT_NE(w, nullptr);
    // The year has two distinct sentences: 1900 was captured but isn't acceptable, so only the
    // "correctamente" one may appear, while an empty box gives the plain one.
    const std::vector<Caso> casos = {
        {"correcto", nullptr, {}},
        {"año 1900", [](Ventana &, Ui_ &u) { u.edtAnioVM->setText(QStringLiteral("1900")); },
         {" No está capturado correctamente el año modelo del vehículo motor. "},
         {" No está capturado el año modelo del vehículo motor. "}},
        {"año vacío", [](Ventana &, Ui_ &u) { u.edtAnioVM->clear(); },
         {" No está capturado el año modelo del vehículo motor. "}},
        {"sin permiso", [](Ventana &, Ui_ &u) {
             // One sentence comes from the blank number and three from the list, for its id, key
             // and name. The vehicle configuration and trailer cases follow the same pattern of
             // three plus one.
             u.cbxTipoPermSCTAuto->setCurrentIndex(0);
             u.edtNumPermSCTAuto->clear();
         },
         {" No está capturado el número de permiso de la SCT. ",
          " No está selecciondo el identificador del tipo de permiso por la SCT. ",
          " No está seleccionda la clave del tipo de permiso por la SCT. ",
          " No está selecciondo el nombre del tipo de permiso por la SCT. "}},
        {"sin configuración ni placa", [](Ventana &, Ui_ &u) {
             u.cbxConfigAuto->setCurrentIndex(0);
             u.edtPlacaVM->clear();
         },
         {" No está selecciondo el identificador de la configuración vehicular. ",
          " No está seleccionda la clave de la configuración vehicular. ",
          " No está selecciondo el nombre de la configuración vehicular. ",
          " No está capturado el número de placa del vehículo motor. "}},
        {"sin seguro", [](Ventana &, Ui_ &u) {
             u.edtNomAsegRespCiv->clear();
             u.edtNumPolizaRespCiv->clear();
         },
         {" Debe indicar el nombre de la Aseguradora de Responsabilidad Civil. ",
          " Debe indicar el número de póliza del Seguro de Responsabilidad Civil. "}},
        {"sin remolque", [](Ventana &, Ui_ &u) {
             u.cbxRemolque->setCurrentIndex(0);
             u.edtPlacaRemolque->clear();
         },
         {" No está selecciondo el identificador del tipo de remolque. ",
          " No está seleccionda la clave del tipo de remolque. ",
          " No está selecciondo el nombre del tipo de remolque. ",
          " No está capturado el número de placa del remolque. "}},
    };
    corre(
        *w, casos, [this](Ventana &v) { transporteCorrecto(v); }, &ValidacionFactura::ValidarAutotransporte);

    auto *u = w->ui.get();
    // Brings in the operator as a user would, by number. Running it before each row restores what
    // "sin operador" wipes.
    const auto conOperador = [u](Ventana &v) {
        u->cbxFiguraTrans->setCurrentIndex(v.cbxCveFiguraTrans.indexOf(QStringLiteral("01")));
        u->edtNumOperador->setText(QStringLiteral("3"));
        // setText sends no key event, so the handler is called by hand; typing the number alone
        // would leave the operator unloaded.
        v.edtNumOperadorKeyPress();
    };
    // From here on this name means the table and hides the fixture's operador() used at the top of
    // the test.
    const std::vector<Caso> operador = {
        {"correcto", nullptr, {}},
        {"sin figura", [](Ventana &, Ui_ &u) { u.cbxFiguraTrans->setCurrentIndex(0); },
         {" No está seleccionada el identificador de la figura transporte. ",
          " No está seleccionada la clave de la figura transporte. "}},
        {"sin operador",
         [](Ventana &v, Ui_ &u) {
             // The operator lives in three places, the id, the Operador record and the licence
             // box. All three are emptied, and each one answers for one of the sentences expected.
             v.IDFiguraTransporte = 0;
             v.Operador = Ventana::OperadorCP();
             u.edtNumLicenciaOp->clear();
         },
         {" No está seleccionado el operador del autrotransporte. ",
          " No está seleccionado el rfc operador del autrotransporte. ",
          " No está capturado el número de licencia del operador del autrotransporte. "}},
    };
    corre(*w, operador, conOperador, &ValidacionFactura::ValidarOperador);
    // With interior number and reference the address carries both.
    conOperador(*w);
    // The interior number follows the exterior one, "# 12 B", and the reference closes the text
    // after "Ref:". The operator was loaded again just before, because the last row of the table
    // had wiped it.
    EXPECT_EQ(u->mmoDomOperador->toPlainText(),
              QStringLiteral("Juárez # 12 B, COL. Centro Zapopan Zapopan, Jalisco C.P. 45100 México Ref: Frente al "
                             "parque"));
}

TEST_F(CartaPorteValidacion, SaveStopsOnTheChecksAndWritesNothing) {
    Ventana *w = abre();
    ASSERT_NE(w, nullptr);
    auto *u = w->ui.get();
    cliente(w);
    // Makes sure the invoice does have a client, so that a missing one can't be what stops the
    // save.
    ASSERT_GT(test::facturaAGuardar(w).idCliente, 0);
    // Taken before the click and compared afterwards, so the test doesn't depend on how many
    // invoices the database already holds.
    const qint64 facturas = uno(QStringLiteral("SELECT COUNT(*) FROM facturas"));
    // Drops earlier dialogs; what is read below can then only come from the save.
    dlg->clear();
    QTest::mouseClick(u->btnGuardar, Qt::LeftButton);
    // Stops the test here if no dialog appeared, as there would be no last text to examine.
    ASSERT_FALSE(dlg->texts().isEmpty());
    const QString texto = dlg->lastText();
    // The four sentences belong to different checks: general data, location rows, motor transport
    // and operator. Finding them in one text shows that a failed check doesn't keep the later ones
    // from running. The location sentence names row 1 although this test adds no location.
    for (const char *e : {" Debe capturar el total de la distanci recorrida (en km). ",
                          " Debe estar indicado el tipo de ubicación (Origen, Destino), Fila 1 ",
                          " No está capturado el número de permiso de la SCT. ",
                          " No está seleccionado el operador del autrotransporte. "})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(e))) << e << "\n" << texto.toStdString();
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM facturas")), facturas);
    // The button must be usable after the refusal, so that the capture can be corrected and saved
    // again.
    EXPECT_TRUE(u->btnGuardar->isEnabled());
}

}  // namespace
