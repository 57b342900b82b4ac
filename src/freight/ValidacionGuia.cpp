/*
 * Checks the data of a waybill and its carta porte before a document is made from them, returning
 * user messages, where an empty string means that nothing failed. validaCamposCFDI stops at the
 * first failure, while the other checks join the messages of all failed conditions in the order
 * they are written. The functions keep no state and do not call one another, so a caller can run
 * them in any order. The exception in kind is fechaHoraCartaPorte, which parses a date and a time
 * into the QDateTime values that validaFechasCartaPorte then tests.
 */
#include "freight/ValidacionGuia.h"

namespace qv::freight {

namespace {
// Appends `texto` when `falla`.
struct Mensajes {
    QString r;
    // Adds no separator, so the literals carry their own spaces to keep joined messages apart.
    // They are read as UTF-8 because of the accented letters.
    void si(bool falla, const char *texto) {
        if (falla) r += QString::fromUtf8(texto);
    }
};
// Text made only of spaces counts as empty throughout these checks.
bool vacio(const QString &t) {
    return t.trimmed().isEmpty();
}
}  // namespace

QString validaCamposCFDI(const CamposCFDIGuia &c) {
    // The order of the rows decides which message the user sees, since only the first failure is
    // returned. Method "NA" excuses an empty MetodoPagoCliente, but an empty CveMetodoPago still
    // fails in the next row. Form "99" together with method "PUE" is refused although both fields
    // are filled.
    const std::pair<bool, const char *> cascada[] = {
        {vacio(c.CveRegimenEmisor), "Debe seleccionar un regimen fiscal para el emisor. "},
        {vacio(c.MetodoPagoCliente) && c.CveMetodoPago.trimmed() != QLatin1String("NA"),
         "Debe seleccionar un método de pago. "},
        {vacio(c.CveMetodoPago), "Debe seleccionar la clave del método de pago. "},
        {vacio(c.CveFormaPago), "Debe seleccionar una forma de pago. "},
        {c.CveFormaPago.trimmed() == QLatin1String("99") && c.CveMetodoPago.trimmed() == QLatin1String("PUE"),
         "Si es pago en una sola exhibición debe especificar la forma de pago. "},
        {vacio(c.CveUsoCFDI), "Debe indicar el uso que se le dará el CFDI. "},
        {vacio(c.LugarExpedicion), "Debe indicar el código postal del lugar de expedición del CFDI. "},
        {c.IDCatProdServDet <= 0 || vacio(c.CveProdServDet), "Debe indicar la clave de producto o servicio. "},
        {c.IDCatUnidadMedDet <= 0 || vacio(c.CveUnidadMedDet) || vacio(c.NomUnidadMedDet),
         "Debe indicar la unidad de medida. "},
    };
    for (const auto &[falla, texto] : cascada)
        if (falla) return QString::fromUtf8(texto);
    return {};
}

QString validaRutaRequerida(const RutaGuia &r, const PartesGuia &p, const AjustesGuia &a, Currency totalPagar,
                            QString *foco) {
    // A row fails when its value is missing and its setting asks for it. The total is the
    // exception: zero or less fails whatever the settings say. ReqFraccion governs two rows, so a
    // missing fraction and a missing class give two messages that point to the same control.
    const struct {
        bool falla;
        const char *texto, *control;
    } filas[] = {
        {r.IDOrigen <= 0 && a.ReqOrigen, " Debe seleccionar la ciudad de origen. ", "cbxCveOrigen"},
        {r.IDDestino <= 0 && a.ReqDestino, " Debe seleccionar la ciudad de destino. ", "cbxCveDestino"},
        {p.IDRemitente <= 0 && a.ReqRemitente, " Debe seleccionar el remitente. ", "edtNumRemitente"},
        {p.IDDestinatario <= 0 && a.ReqDestinatario, " Debe seleccionar el destinatario. ", "edtNumDestinatario"},
        {r.IDRecoleccion <= 0 && a.ReqRecogerEn, " Debe seleccionar un tipo de recolección. ", "cbxRecoleccion"},
        {r.IDEntrega <= 0 && a.ReqEntregaEn, " Debe seleccionar un tipo de entrega. ", "cbxEntrega"},
        {r.IDFraccion <= 0 && a.ReqFraccion, " Debe seleccionar un tipo de fracción. ", "cbxNumFraccion"},
        {r.NumClase <= 0 && a.ReqFraccion, " Debe seleccionar un tipo de clase válida. ", "cbxNumFraccion"},
        {totalPagar <= Currency(), " No se generó cantidad en la factura, verifique. ", "edtPesoKg"},
        {r.IDManiobra <= 0 && a.ReqManiobras, " Debe seleccionar el tipo de maniobra. ", "cbxManiobras"},
        {r.IDTipoCobro <= 0 && a.ReqTipoCobro, " Debe seleccionar el tipo de cobro. ", "cbxTipoCobro"},
    };
    QString m;
    for (const auto &f : filas)
        if (f.falla) {
            m += QString::fromUtf8(f.texto);
            // Overwritten by each failing row, so the last failure gets the focus: with origin and
            // maniobra both missing, foco ends as "cbxManiobras". When nothing fails foco keeps
            // its earlier value, and a null pointer is accepted.
            if (foco) *foco = QString::fromLatin1(f.control);
        }
    return m;
}

QString validaImporteFlete(Currency importeDet, Currency fleteNeto) {
    // The comparison is exact and works both ways: 100.00 against 99.99 gives the message, and so
    // does 99.99 against 100.00.
    return importeDet == fleteNeto ? QString() : QStringLiteral(" La cantidad de importe debe ser igual al flete. ");
}

QString validaCliente(const PartesGuia &p, int idRegimenCliente, const QString &cveRegimenCliente,
                      const QString &cpCliente, bool version40) {
    Mensajes m;
    m.si(p.IDCliente <= 0, " No está seleccionado el cliente. ");
    m.si(vacio(p.NomCliente), " No está seleccionado el nombre del cliente. ");
    m.si(vacio(p.RFCCliente), " No está seleccionado el RFC del cliente. ");
    // Tax regime and postal code are demanded only for version 4.0. The regime's id and key are
    // tested apart with the same text, so a client lacking both gets that sentence twice.
    if (version40) {
        m.si(idRegimenCliente <= 0, " No está seleccionado el régimen del cliente. ");
        m.si(vacio(cveRegimenCliente), " No está seleccionado el régimen del cliente. ");
        m.si(vacio(cpCliente), " No está indicado el Código Postal del cliente. ");
    }
    return m.r;
}

QString validaCFDIRelacionados(int idCatTipoRelacion, const QString &cveTipoRelacion,
                               const QList<RelacionadoGuia> &filas) {
    QString m;
    for (int i = 0; i < filas.size(); ++i) {
        // Rows are numbered from 1 for the user, so index 0 is reported as "Fila: 1".
        const QString fila =
            QStringLiteral("No está seleccionada correctamente el CFDI a relacionar. Fila: %1. ").arg(i + 1);
        // The id and the UUID are tested separately, so a row lacking both repeats its message.
        if (filas[i].IDFacturaRel <= 0) m += fila;
        if (vacio(filas[i].UUIDRel)) m += fila;
    }
    if (idCatTipoRelacion <= 0 || vacio(cveTipoRelacion))
        m += QStringLiteral("No está seleccionado el tipo de relacion. ");
    // An empty list skips the loop and is reported here, after the message about the relation type
    // if that is missing too.
    if (filas.isEmpty()) m += QStringLiteral("No hay CFDIs relacionados. ");
    return m;
}

QString validaTotalesCartaPorte(const TotalesCartaPorte &t) {
    Mensajes m;
    // Zero counts as not captured, so the distance, the number of goods and the gross weight must
    // each be above 0.
    m.si(t.TotalDistRec <= Currency(), " Debe capturar el total de la distanci recorrida (en km). ");
    m.si(t.NumTotalMerc <= 0, " Debe capturar el número total de las mercancías transportadas. ");
    m.si(t.PesoBrutoTotal <= Currency(), " Debe capturar el total del peso bruto de la mercncía. ");
    m.si(t.IDUnidadPeso <= 0, " No está selecciondo el identificador de la unidad peso de la mercancía. ");
    m.si(vacio(t.CveUnidadPeso), " No está seleccionda la clave de la unidad peso de la mercancía. ");
    m.si(vacio(t.NomUnidadMerc), " No está selecciondo el nombre de la unidad de la mercancía. ");
    return m.r;
}

QString validaUbicacionesCartaPorte(const PartesGuia &p) {
    Mensajes m;
    // An RFC has 12 characters for a company and 13 for a person. Only the trimmed length is
    // tested, not the pattern, and an empty RFC has length 0, so it gets the missing message and
    // the length message.
    const auto longitudMala = [](const QString &rfc) {
        const int n = int(rfc.trimmed().size());
        return n != 12 && n != 13;
    };
    m.si(vacio(p.RFCDestinatario), " Debe seleccionar correctamente el rfc del destinatario. ");
    m.si(longitudMala(p.RFCDestinatario), " No es correcta la longitud del rfc del destinatario. ");
    m.si(vacio(p.RFCRemitente), " Debe seleccionar correctamente el rfc del remitente. ");
    m.si(longitudMala(p.RFCRemitente), " No es correcta la longitud del rfc del remitente. ");
    const UbicacionDevuelta &o = p.UbicacionOrigen, &d = p.UbicacionDestino;
    m.si(vacio(o.estado), " Debe seleccionar correctamente el estado del origen. ");
    m.si(vacio(o.cvePais), " Debe seleccionar correctamente el país del origen. ");
    // The country needs both its catalogue id and its key. They share one text, so an origin
    // without either repeats the sentence, and the same holds for the destination.
    m.si(o.idCatPais <= 0, " Debe seleccionar correctamente el país del origen. ");
    m.si(vacio(o.codigoPostal), " Debe seleccionar correctamente el código postal del origen. ");
    m.si(vacio(d.estado), " Debe seleccionar correctamente el estado del destino. ");
    m.si(d.idCatPais <= 0, " Debe seleccionar correctamente el país del destino. ");
    m.si(vacio(d.cvePais), " Debe seleccionar correctamente el país del destino. ");
    m.si(vacio(d.codigoPostal), " Debe seleccionar correctamente el código postal del destino. ");
    return m.r;
}

QDateTime fechaHoraCartaPorte(const QString &fecha, const QString &hora) {
    const QDate dia = QDate::fromString(fecha.trimmed(), QStringLiteral("dd/MM/yyyy"));
    QString h = hora.trimmed();
    // A time with nothing but colons and spaces, such as an unfilled "  :  :  ", is taken as noon.
    // A partly filled one is kept and has to parse below.
    if (QString(h).remove(u':').trimmed().isEmpty()) h = QStringLiteral("12:00:00");
    QTime t = QTime::fromString(h, QStringLiteral("HH:mm:ss"));
    // The second format accepts a time without seconds: "08:30" fails the first pattern and
    // becomes 08:30:00 here.
    if (!t.isValid()) t = QTime::fromString(h, QStringLiteral("HH:mm"));
    // An invalid QDateTime tells the caller that either part could not be read;
    // validaFechasCartaPorte turns it into a message.
    if (!dia.isValid() || !t.isValid()) return {};
    return QDateTime(dia, t);
}

QString validaFechasCartaPorte(const QDateTime &salida, const QDateTime &llegada) {
    Mensajes m;
    // isValid is false for a default QDateTime too, so a date that was never given is reported
    // like one that could not be read.
    m.si(!salida.isValid(), " Debe capturar correctamente la fecha y hora de salida (dd/mm/aaaa hh:mm:ss). ");
    m.si(!llegada.isValid(), " Debe capturar correctamente la fecha y hora de llegada (dd/mm/aaaa hh:mm:ss). ");
    return m.r;
}

QString validaMercanciasCartaPorte(const QList<qv::documents::MercanciaCP> &filas) {
    QString m;
    for (int i = 0; i < filas.size(); ++i) {
        const qv::documents::MercanciaCP &f = filas[i];
        // Puts the row number, counted from 1, after the text: a failure at index 1 ends in "Fila
        // 2 ". The texts therefore have to end with "Fila " for the number to read properly.
        const auto si = [&m, i](bool falla, const char *texto) {
            if (falla) m += QString::fromUtf8(texto) + QString::number(i + 1) + QLatin1Char(' ');
        };
        // Key and catalogue id must both be present; they use the same text, so a row without
        // either is reported twice. The unit of measure below follows the same rule.
        si(vacio(f.CveBienesTransp), " Debe estar indicada la clave de los Bienes Transportados, Fila ");
        si(f.IDCatBienesTransp <= 0, " Debe estar indicada la clave de los Bienes Transportados, Fila ");
        si(vacio(f.NomBienesTransp), " Debe estar indicada la descrpción de los Bienes Transportados, Fila ");
        si(f.CantidadMerc <= Currency(),
           " Debe estar indicada la cantidad de la mercancía de los Bienes Transportados, Fila ");
        si(vacio(f.CveUnidadMerc), " Debe estar indicada la clave de la unidad de la mercancía, Fila ");
        si(f.IDUnidadMerc <= 0, " Debe estar indicada la clave de la unidad de la mercancía, Fila ");
        si(f.PesoKgMerc <= Currency(), " Debe estar indicado el peso en kg de las mercancías, Fila ");
    }
    return m;
}

QString validaAutotransporteCartaPorte(const AutotransporteCartaPorte &a) {
    Mensajes m;
    m.si(vacio(a.NumPermisoSCT), " No está capturado el número de permiso de la SCT. ");
    m.si(a.IDCatTipoPermiso <= 0, " No está selecciondo el identificador del tipo de permiso por la SCT. ");
    m.si(vacio(a.CveTipoPermiso), " No está seleccionda la clave del tipo de permiso por la SCT. ");
    m.si(vacio(a.NomTipoPermiso), " No está selecciondo el nombre del tipo de permiso por la SCT. ");
    m.si(vacio(a.CveConfigAuto), " No está seleccionda la Configuración Vehicular. ");
    m.si(vacio(a.PlacaVM), " No está capturado el número de placa del vehículo motor. ");
    // The year is held as text and only its presence is tested, whereas the gross weight in the
    // next check must be a number above 0.
    m.si(vacio(a.AnioVM), " No está capturado el año modelo del vehículo motor. ");
    m.si(a.PesoBrutoVehicular <= Currency(), " No está capturado el peso bruto del vehículo motor. ");
    m.si(vacio(a.NomAsegRespCivil), " No está capturado el nombre de la Aseguradora de Responsabilidad Civil. ");
    m.si(vacio(a.PolizaRespCivil), " No está capturado el núemero de póliza de Responsabilidad Civil. ");
    return m.r;
}

QString validaOperadorCartaPorte(int idCatFigura, const QString &cveFigura, const CartaPorteGuia &c,
                                 const QString &numLicencia) {
    Mensajes m;
    m.si(idCatFigura <= 0, " No está seleccionada el identificador de la figura transporte. ");
    m.si(vacio(cveFigura), " No está seleccionada la clave de la figura transporte. ");
    // Only IDOperador and the operator's rfc are read from c; the licence number and the transport
    // figure arrive as separate arguments, so the caller has to supply them from the same
    // operator.
    m.si(c.IDOperador <= 0, " No está seleccionado el operador del autrotransporte. ");
    m.si(vacio(c.Operador.rfc), " No está seleccionado el rfc operador del autrotransporte. ");
    m.si(vacio(numLicencia), " No está capturado el número de licencia del operador del autrotransporte. ");
    return m.r;
}

}  // namespace qv::freight
