// The waybill's checks before saving, as tables of cases (what is missing,
// the sentences told), and the window gathering them with the focus on the
// last missing route field.
#include "freight/ValidacionGuia.h"
#include "tests/freight/VentanaGuiaFixture.h"
#include "ui_TfrmAltaGuiaV33.h"

namespace {

using namespace qv::freight;
using qv::Currency;

// Departure and arrival as typed: a blank time (or separators only) is noon;
// a date or time that cannot be read is told.
TEST(ValidacionGuia, DepartureAndArrivalAsTyped) {
    // An empty esperada means the result must be an invalid QDateTime, as for 31/02, which no
    // calendar has, or hour 25. The separators-only time counts as blank, so it gives 12:00:00,
    // and a time without seconds gets :00. The noon default covers the time alone: a blank date is
    // refused even beside a good time.
    const struct {
        const char *fecha, *hora, *esperada;
    } casos[] = {{"15/06/2026", "08:30:15", "2026-06-15T08:30:15"},
                 {"15/06/2026", "", "2026-06-15T12:00:00"},
                 {"15/06/2026", "  :  :  ", "2026-06-15T12:00:00"},
                 {"15/06/2026", "07:05", "2026-06-15T07:05:00"},
                 {"31/02/2026", "08:00:00", ""},
                 {"", "08:00:00", ""},
                 {"15/06/2026", "25:00:00", ""}};
    for (const auto &k : casos) {
        // Names the date and time of the running case in a failure, since all cases share the one
        // EXPECT below.
        SCOPED_TRACE(std::string(k.fecha) + " " + k.hora);
        const QDateTime f = fechaHoraCartaPorte(QString::fromLatin1(k.fecha), QString::fromLatin1(k.hora));
        EXPECT_EQ(f.isValid() ? f.toString(Qt::ISODate) : QString(), QString::fromLatin1(k.esperada));
    }
    // The same moment serves as departure and arrival, so equal times must pass.
    const QDateTime bien(QDate(2026, 6, 15), QTime(8, 0));
    EXPECT_EQ(validaFechasCartaPorte(bien, bien), QString());
    // A default QDateTime is invalid, just what fechaHoraCartaPorte returns for text it cannot
    // read, so the two functions are meant to be chained: parse first, then validate the results.
    EXPECT_EQ(validaFechasCartaPorte(QDateTime(), bien),
              QStringLiteral(" Debe capturar correctamente la fecha y hora de salida (dd/mm/aaaa hh:mm:ss). "));
    EXPECT_EQ(validaFechasCartaPorte(bien, QDateTime()),
              QStringLiteral(" Debe capturar correctamente la fecha y hora de llegada (dd/mm/aaaa hh:mm:ss). "));
}

// Starts from a record that passes, then spoils one copy per case, so a sentence can only come
// from the change made in that case.
TEST(ValidacionGuia, CfdiFieldsTellOnlyTheFirstProblem) {
    CamposCFDIGuia completo;
    completo.CveRegimenEmisor = QStringLiteral("601");
    completo.MetodoPagoCliente = QStringLiteral("Pago en una sola exhibición");
    completo.CveMetodoPago = QStringLiteral("PUE");
    completo.CveFormaPago = QStringLiteral("03");
    completo.CveUsoCFDI = QStringLiteral("G03");
    completo.LugarExpedicion = QStringLiteral("42501");
    // Both ids become 1 through the chained assignment; the case that sets IDCatProdServDet back
    // to 0 shows that a key text without its id still counts as missing.
    completo.IDCatProdServDet = completo.IDCatUnidadMedDet = 1;
    completo.CveProdServDet = QStringLiteral("78101800");
    completo.CveUnidadMedDet = QStringLiteral("E48");
    completo.NomUnidadMedDet = QStringLiteral("Servicio");
    // Lambdas without captures convert to plain function pointers, which lets the table hold the
    // change beside its sentence. The first spoiling case clears two fields and expects the regime
    // sentence alone, which fixes the order of the checks. Others depend on a pair of fields: form
    // 99 is refused with PUE but accepted with PPD, and an empty payment method passes once its
    // key is NA. A postal code of two spaces counts as empty.
    const struct {
        void (*cambia)(CamposCFDIGuia &);
        const char *mensaje;
    } casos[] = {
        {[](CamposCFDIGuia &) {}, ""},
        {[](CamposCFDIGuia &c) { c.CveRegimenEmisor.clear(), c.CveUsoCFDI.clear(); },
         "Debe seleccionar un regimen fiscal para el emisor. "},
        {[](CamposCFDIGuia &c) { c.MetodoPagoCliente.clear(); }, "Debe seleccionar un método de pago. "},
        {[](CamposCFDIGuia &c) { c.MetodoPagoCliente.clear(), c.CveMetodoPago = QStringLiteral("NA"); }, ""},
        {[](CamposCFDIGuia &c) { c.CveFormaPago = QStringLiteral("99"); },
         "Si es pago en una sola exhibición debe especificar la forma de pago. "},
        {[](CamposCFDIGuia &c) { c.CveFormaPago = QStringLiteral("99"), c.CveMetodoPago = QStringLiteral("PPD"); }, ""},
        {[](CamposCFDIGuia &c) { c.LugarExpedicion = QStringLiteral("  "); },
         "Debe indicar el código postal del lugar de expedición del CFDI. "},
        {[](CamposCFDIGuia &c) { c.IDCatProdServDet = 0; }, "Debe indicar la clave de producto o servicio. "},
        {[](CamposCFDIGuia &c) { c.NomUnidadMedDet.clear(); }, "Debe indicar la unidad de medida. "},
    };
    for (const auto &k : casos) {
        // A fresh copy each time, otherwise the fields cleared by one case would still be missing
        // in the next.
        CamposCFDIGuia c = completo;
        k.cambia(c);
        EXPECT_EQ(validaCamposCFDI(c), QString::fromUtf8(k.mensaje)) << k.mensaje;
    }
}

TEST(ValidacionGuia, PartiesCustomerAndRelatedDocuments) {
    PartesGuia p;
    p.RFCRemitente = QStringLiteral("ANO0501019A1");
    p.RFCDestinatario = QStringLiteral("GORL850303AB1");
    // Both ends get the same complete location, so the later changes alone decide which sentences
    // appear.
    for (UbicacionDevuelta *u : {&p.UbicacionOrigen, &p.UbicacionDestino}) {
        u->estado = QStringLiteral("JALISCO"), u->cvePais = QStringLiteral("MEX"), u->idCatPais = 1;
        u->codigoPostal = QStringLiteral("44160");
    }
    EXPECT_EQ(validaUbicacionesCartaPorte(p), QString());
    // The valid values above have 12 and 13 characters; these are one short and one over, the
    // nearest lengths that must fail.
    p.RFCRemitente = QStringLiteral("ANO0501019A");        // 11
    p.RFCDestinatario = QStringLiteral("GORL850303AB12");  // 14
    p.UbicacionDestino.idCatPais = 0;
    // Sentences come in the order of the checks, recipient before sender, not in the order the
    // fields were changed. Each carries its own leading and trailing space, hence the double
    // spaces where two meet.
    EXPECT_EQ(
        validaUbicacionesCartaPorte(p),
        QStringLiteral(" No es correcta la longitud del rfc del destinatario.  No es correcta la longitud del rfc "
                       "del remitente.  Debe seleccionar correctamente el país del destino. "));

    // No customer field of p has been filled so far, so id, name and RFC are each told. The empty
    // regime arguments go unmentioned because the last argument is false.
    EXPECT_EQ(validaCliente(p, 0, QString(), QString(), false),
              QStringLiteral(" No está seleccionado el cliente.  No está seleccionado el nombre del cliente.  No está "
                             "seleccionado el RFC del cliente. "));
    p.IDCliente = 5, p.NomCliente = QStringLiteral("X"), p.RFCCliente = QStringLiteral("XAXX010101000");
    EXPECT_EQ(validaCliente(p, 0, QString(), QString(), false), QString());
    // With the customer now complete, only the flag differs from the call before: true also
    // requires the regime and the postal code. The three empty arguments give three sentences,
    // with the regime one appearing twice.
    EXPECT_EQ(validaCliente(p, 0, QString(), QString(), true),
              QStringLiteral(" No está seleccionado el régimen del cliente.  No está seleccionado el régimen del "
                             "cliente.  No está indicado el Código Postal del cliente. "));

    EXPECT_EQ(validaCFDIRelacionados(0, QString(), {}),
              QStringLiteral("No está seleccionado el tipo de relacion. No hay CFDIs relacionados. "));
    // Rows are numbered from 1 in the sentences. The first pair is complete and tells nothing; the
    // second lacks both its id and its text, and each gap adds its own sentence, so row 2 is named
    // twice.
    EXPECT_EQ(validaCFDIRelacionados(1, QStringLiteral("04"), {{7, QStringLiteral("U-1")}, {0, QString()}}),
              QStringLiteral("No está seleccionada correctamente el CFDI a relacionar. Fila: 2. No está seleccionada "
                             "correctamente el CFDI a relacionar. Fila: 2. "));
    EXPECT_EQ(validaImporteFlete(Currency(1500), Currency(1500)), QString());
    // At four decimals the raw value 15000001 is 1500.0001, so a difference of one smallest unit
    // from the freight is already refused: the comparison has no tolerance.
    EXPECT_EQ(validaImporteFlete(Currency::fromRaw(15000001), Currency(1500)),
              QStringLiteral(" La cantidad de importe debe ser igual al flete. "));
}

TEST(ValidacionGuia, CartaPorteGroups) {
    // Default-constructed totals leave every checked value empty, so this one text fixes the
    // wording and order of all six sentences.
    EXPECT_EQ(validaTotalesCartaPorte({}),
              QStringLiteral(" Debe capturar el total de la distanci recorrida (en km).  Debe capturar el número total "
                             "de las mercancías transportadas.  Debe capturar el total del peso bruto de la mercncía.  "
                             "No está selecciondo el identificador de la unidad peso de la mercancía.  No está "
                             "seleccionda la clave de la unidad peso de la mercancía.  No está selecciondo el nombre "
                             "de la unidad de la mercancía. "));
    // The complete line goes first and the one without weight second, which proves that the
    // message names the position of the failing line and that a good line adds nothing.
    qv::documents::MercanciaCP buena;
    buena.CveBienesTransp = QStringLiteral("10101500"), buena.IDCatBienesTransp = 1;
    buena.NomBienesTransp = QStringLiteral("Animales"), buena.CantidadMerc = Currency(1);
    buena.CveUnidadMerc = QStringLiteral("H87"), buena.IDUnidadMerc = 1, buena.PesoKgMerc = Currency(2);
    qv::documents::MercanciaCP sinPeso = buena;
    sinPeso.PesoKgMerc = Currency();
    EXPECT_EQ(validaMercanciasCartaPorte({buena, sinPeso}),
              QStringLiteral(" Debe estar indicado el peso en kg de las mercancías, Fila 2 "));
    // Filled until the check returns an empty text; the two fields emptied afterwards then account
    // for both sentences expected.
    AutotransporteCartaPorte a;
    a.NumPermisoSCT = QStringLiteral("P"), a.IDCatTipoPermiso = 1, a.CveTipoPermiso = QStringLiteral("TPAF01");
    a.NomTipoPermiso = QStringLiteral("Autotransporte"), a.CveConfigAuto = QStringLiteral("C2");
    a.PlacaVM = QStringLiteral("12AB3C"), a.AnioVM = QStringLiteral("2021"), a.PesoBrutoVehicular = Currency(9);
    a.NomAsegRespCivil = QStringLiteral("Seguros"), a.PolizaRespCivil = QStringLiteral("1");
    EXPECT_EQ(validaAutotransporteCartaPorte(a), QString());
    a.PesoBrutoVehicular = Currency(), a.PolizaRespCivil.clear();
    EXPECT_EQ(validaAutotransporteCartaPorte(a),
              QStringLiteral(" No está capturado el peso bruto del vehículo motor.  No está capturado el núemero de "
                             "póliza de Responsabilidad Civil. "));
    // A default CartaPorteGuia names no operator, and the licence text is empty too, so all the
    // operator sentences are expected together.
    CartaPorteGuia c;
    EXPECT_EQ(validaOperadorCartaPorte(1, QStringLiteral("01"), c, QString()),
              QStringLiteral(" No está seleccionado el operador del autrotransporte.  No está seleccionado el rfc "
                             "operador del autrotransporte.  No está capturado el número de licencia del operador del "
                             "autrotransporte. "));
}

// Adds nothing to the fixture; it gives the window tests a suite name of their own, apart from the
// plain TEST cases above, which need no database or window.
class ValidacionVentana : public qv::test::VentanaGuiaFixture {};

// A fresh waybill with carta porte: the route fields the demo company
// requires are told with the focus on the last one, and every carta porte
// group adds its sentences.
TEST_F(ValidacionVentana, EmptyWaybillTellsEveryGroup) {
    abre(false, "4.0", true);
    auto *u = w->ui.get();
    // The CFDI fields are told one at a time: the first missing one alone.
    EXPECT_FALSE(w->ValidaGuia());
    // The issuer's regime is checked earlier than the payment method, so its absence here means
    // the window already has one. The use of the CFDI comes later and must stay untold, and so
    // must the route fields while a CFDI field is missing.
    EXPECT_TRUE(w->MensajeErrorGuia.contains(QStringLiteral("Debe seleccionar un método de pago. ")));
    EXPECT_FALSE(w->MensajeErrorGuia.contains(QStringLiteral("Debe indicar el uso")));
    EXPECT_FALSE(w->MensajeErrorGuia.contains(QStringLiteral("ciudad de origen")));
    // cbxCveMetodoPago lists the keys in the order of the combo's entries, so the position of a
    // key is the row to choose. PUE goes with 03 because PUE with 99 would be refused.
    u->cbxMetodoPago->setCurrentIndex(w->cbxCveMetodoPago.indexOf(QStringLiteral("PUE")));
    u->cbxFormaPago->setCurrentIndex(w->cbxCveFormaPago.indexOf(QStringLiteral("03")));
    // Any filled entry will do: these three only have to stop the CFDI check from hiding the other
    // groups.
    for (QComboBox *c : {u->cbxUsoCFDI, u->cbxClaveProdServ, u->cbxUniMedS}) c->setCurrentIndex(1);
    // Leaves the route page on purpose, so that finding tbsGuia current afterwards proves that
    // ValidaGuia switched back to it.
    u->pgcGuia->setCurrentWidget(u->tbsCSD);
    EXPECT_FALSE(w->ValidaGuia());
    // A reference to the window's own text, bound after the second ValidaGuia call, so it reads
    // that call's result.
    const QString &m = w->MensajeErrorGuia;
    // Samples sentences from the route, the amount, the customer, the totals, the vehicle and the
    // operator. Searching inside the text leaves room for whatever else the demo data makes the
    // window tell.
    for (const char *s : {" Debe seleccionar la ciudad de origen. ", " Debe seleccionar el tipo de cobro. ",
                          " No se generó cantidad en la factura, verifique. ", " No está seleccionado el cliente. ",
                          " Debe capturar el total de la distanci recorrida (en km). ",
                          " No está capturado el número de permiso de la SCT. ",
                          " No está seleccionado el operador del autrotransporte. "})
        EXPECT_TRUE(m.contains(QString::fromUtf8(s))) << s << "\n" << m.toStdString();
    EXPECT_EQ(u->pgcGuia->currentWidget(), u->tbsGuia);
    // The city of origin is missing as well, but the focus rests on the later field. QApplication
    // reports a focus widget only while a window is active, which abre() arranges.
    EXPECT_EQ(QApplication::focusWidget(), u->cbxTipoCobro);
    EXPECT_TRUE(w->HuboError);
}

}  // namespace
