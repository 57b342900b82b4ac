// The printed representation of a freight waybill.

#include "cfdi/TCFD.h"
#include "cfdi/impresion/FormatoNumero.h"
#include "cfdi/impresion/NodoCFDI.h"
#include "cfdi/impresion/TCodigoDeBarras.h"
#include "cfdi/impresion/TPDFEngine.h"
#include "data/Tfunc.h"

using nodo::attr;
using nodo::hijo;
using nodo::hijos;
using qv::xml::TXMLNode;

namespace {
// Hands out the shared func when it is set and otherwise a static Tfunc built on the first call
// that needs it, so the month names below work without the global. The pointer is tested on each
// call, so a func assigned later takes over from the local one.
const Tfunc &funciones() {
    static Tfunc local;
    return func ? *func : local;
}
// Pads to two digits for the printed month and day: 7 gives "07", 12 stays "12" and 0 gives "00".
// It expects a number that is not negative.
QString dos(int n) {
    return n < 10 ? QStringLiteral("0") + QString::number(n) : QString::number(n);
}
}  // namespace

// Fills the template in a fixed order: the voucher is loaded, the template opened, parameters and
// images set, and the report run last. The document's texts come from one of two sources, the
// arguments or the stored invoice, chosen by idFactura. Parameters set through P or
// AsignaParametro must be in place before Ejecutar.
void TPDFEngine::GenerarPDFGuia(TCFD &CFD, const TArgumentosGuia &a) {
    CargarCopia(CFD);
    bool intercalar = false;
    const int copias = Copias(a.Copias, false, intercalar);
    // Opened before the try block, so the close() in the handler runs only for failures that come
    // after the template is open.
    AbrirPlantilla(a.ArchivoRave);
    try {
        // Names go through fromLatin1, so a parameter name passed to P must stay plain Latin-1
        // text; values are QStrings and may hold any character.
        auto P = [this](const char *n, const QString &v) { AsignaParametro(QString::fromLatin1(n), v); };
        const QString main = QStringLiteral("Report2.MainPage");
        ColocarImagenes(a.ArchivoImagen1, a.ArchivoImagen2);
        const bool timbrado = CFD.TieneTimbre();
        TXMLNode *tfd = nullptr;
        // Matched by local name, so the namespace prefix does not matter. tfd stays null when the
        // complement holds no stamp, and the last match is kept if there are several.
        for (TXMLNode *c : hijos(hijo(Comprobante, QStringLiteral("Complemento"))))
            if (c->LocalName() == u"TimbreFiscalDigital") tfd = c;
        TXMLNode *emisor = hijo(Comprobante, QStringLiteral("Emisor"));
        TXMLNode *receptor = hijo(Comprobante, QStringLiteral("Receptor"));
        // The code is drawn only for a stamped voucher, from cfdi30 on, and only when the template
        // has a place for it. The >= test relies on the version constants being declared in
        // ascending order.
        if (version_ >= cfdi30 && timbrado && RvReport.reportTemplate()->hasImage(main, QStringLiteral("QRCode"))) {
            // A 3.3 or 4.0 waybill is verified by the SAT's page with the
            // seal's last characters, as any invoice of those versions; the
            // older text is for the versions before.
            if (version_ == cfdi33 || version_ == cfdi40) {
                // A receiver with a foreign tax registration is identified by it in place of the
                // Rfc. Blank or all-space text counts as absent, but the value handed on is the
                // untrimmed one.
                const QString numReg = attr(receptor, QStringLiteral("NumRegIdTrib"));
                // right(8) takes the end of the seal, so one ending in "AbCd1234==" contributes
                // "Cd1234==". A seal shorter than eight characters would be passed whole.
                CodigoDeBarras().QRCFDI(HostVerificacion + QStringLiteral("/default.aspx?"),
                                        attr(tfd, QStringLiteral("UUID")), attr(emisor, QStringLiteral("Rfc")),
                                        numReg.trimmed().isEmpty() ? attr(receptor, QStringLiteral("Rfc")) : numReg,
                                        attr(Comprobante, QStringLiteral("Total")),
                                        attr(tfd, QStringLiteral("SelloCFD")).right(8));
            } else {
                CodigoDeBarras().QRCFDI32(attr(emisor, QStringLiteral("Rfc")), attr(receptor, QStringLiteral("Rfc")),
                                          attr(Comprobante, QStringLiteral("Total")),
                                          attr(tfd, QStringLiteral("UUID")));
            }
            // Both branches leave their picture in ImagenCFDI, so it can be read only after one of
            // them has run.
            RvReport.setImage(main, QStringLiteral("QRCode"), CodigoDeBarras().ImagenCFDI);
        }

        // Only one of the two ids can be non-zero. With IDDocumento 512, an egreso ends with
        // idNota 512 and idFactura 0, anything else with idFactura 512 and idNota 0. An egreso
        // therefore always takes the idFactura <= 0 paths below and prints from the arguments.
        int idFactura = a.IDDocumento;
        int idNota = 0;
        if (EsEgreso()) {
            idNota = idFactura;
            idFactura = 0;
        }

        parametrosComprobante();
        if (version_ != cfdi32) P("RegimenFiscal", attr(emisor, QStringLiteral("RegimenFiscal")));
        // campos and nombres are parallel: the attribute at one index feeds the parameter suffix
        // at the same index, and the loop bound of 10 is their length. An entry added to one must
        // be added to the other at the same place, and the bound raised. The receiver loop further
        // down also leans on the first eight names.
        static const char *campos[] = {"calle",      "noExterior", "noInterior", "colonia", "localidad",
                                       "referencia", "municipio",  "estado",     "pais",    "codigoPostal"};
        static const char *nombres[] = {"Calle",      "NoExterior", "NoInterior", "Colonia", "Localidad",
                                        "Referencia", "Municipio",  "Estado",     "Pais",    "CodigoPostal"};
        TXMLNode *dom = hijo(emisor, QStringLiteral("DomicilioFiscal"));
        TXMLNode *exp = hijo(emisor, QStringLiteral("ExpedidoEn"));
        for (int i = 0; i < 10; ++i) {
            AsignaParametro(QStringLiteral("Emisor") + QString::fromLatin1(nombres[i]),
                            attr(dom, QString::fromLatin1(campos[i])));
            // Index 5 is the reference, which is asked for as "Referencia" in ExpedidoEn but as
            // "referencia" in DomicilioFiscal. Moving that entry in the tables means changing this
            // index too.
            AsignaParametro(QStringLiteral("ExpedidoEn") + QString::fromLatin1(nombres[i]),
                            attr(exp, i == 5 ? QStringLiteral("Referencia") : QString::fromLatin1(campos[i])));
        }
        // Vouchers 3.3 and 4.0 carry no issuer address in the XML, so without an invoice id it
        // comes from the arguments. These calls reuse the names set by the loop above and must
        // stay after it. The reference is set to an empty text.
        if ((version_ == cfdi33 || version_ == cfdi40) && idFactura <= 0) {
            P("EmisorCalle", a.EmisorCalle);
            P("EmisorNoExterior", a.EmisorNoExterior);
            P("EmisorNoInterior", a.EmisorNoInterior);
            P("EmisorColonia", a.EmisorColonia);
            P("EmisorLocalidad", a.EmisorLocalidad);
            P("EmisorMunicipio", a.EmisorMunicipio);
            P("EmisorEstado", a.EmisorEstado);
            P("EmisorCodigoPostal", a.EmisorCodigoPostal);
            P("EmisorPais", a.EmisorPais);
            P("EmisorReferencia", QString());
        }
        TXMLNode *rdom = hijo(receptor, QStringLiteral("Domicilio"));
        // Pairs with the first eight entries of nombres. Country and postal code are left out
        // because their values are changed before printing, just below.
        static const char *rcampos[] = {"calle",     "noExterior", "noInterior", "colonia",
                                        "localidad", "Referencia", "municipio",  "estado"};
        for (int i = 0; i < 8; ++i)
            AsignaParametro(QStringLiteral("Receptor") + QString::fromLatin1(nombres[i]),
                            attr(rdom, QString::fromLatin1(rcampos[i])));
        const QString pais = attr(rdom, QStringLiteral("pais"));
        // Four spellings are brought to one capitalised form. Any other text, an empty one
        // included, is printed as it is in the XML.
        P("ReceptorPais", (pais == QStringLiteral("México") || pais == QStringLiteral("méxico") || pais == u"Mexico" ||
                           pais == u"mexico")
                              ? QStringLiteral("MÉXICO")
                              : pais);
        P("ReceptorCodigoPostal", CodigoPostal5(attr(rdom, QStringLiteral("codigoPostal"))));

        ParametrosImpuestos(idFactura, idNota, false);
        // Blanked after ParametrosImpuestos on purpose of order: placed before it, a PorcIVA set
        // by that call would be the one to remain.
        RvReport.setParameter(QStringLiteral("PorcIVA"), QString());

        // Waybill values.
        int anio = 0, mes = 0, dia = 0, diaVenc = 0, anioVenc = 0;
        QString nomMes, cveMes, tel, email, orden, req, prov, predial, ubic, observ, nomMesVenc, formaPago, metodo,
            estado;
        // These variables are filled by whichever branch runs and turned into parameters once,
        // after both. The argument branch leaves estado, formaPago, metodo and nomMesVenc empty,
        // diaVenc and anioVenc at 0 and porcInt at "0", so those are the values printed for it.
        QString porcInt = QStringLiteral("0");
        if (idFactura <= 0) {
            const std::pair<const char *, QString> textos[] = {{"Origen", a.Origen},
                                                               {"RFCRemitente", a.RFCRemitente},
                                                               {"NomRemitente", a.NomRemitente},
                                                               {"DomRemitente", a.DomRemitente},
                                                               {"CalleRemitente", a.CalleRemitente},
                                                               {"NumExtRemitente", a.NumExtRemitente},
                                                               {"NumIntRemitente", a.NumIntRemitente},
                                                               {"ColRemitente", a.ColRemitente},
                                                               {"LocalidadRemitente", a.LocalidadRemitente},
                                                               {"EstadoRemitente", a.EstadoRemitente},
                                                               {"CPRemitente", a.CPRemitente},
                                                               {"TelRem", a.TelRem},
                                                               {"SeRecogeEn", a.SeRecogeEn},
                                                               {"Fraccion", a.Fraccion},
                                                               {"Clase", a.Clase},
                                                               {"Destino", a.NomDestino},
                                                               {"RFCDestinatario", a.RFCDestinatario},
                                                               {"NomDestinatario", a.NomDestinatario},
                                                               {"DomDestinatario", a.DomDestinatario},
                                                               {"CalleDestinatario", a.CalleDestinatario},
                                                               {"NumExtDestinatario", a.NumExtDestinatario},
                                                               {"NumIntDestinatario", a.NumIntDestinatario},
                                                               {"ColDestinatario", a.ColDestinatario},
                                                               {"LocalidadDestinatario", a.LocalidadDestinatario},
                                                               {"EstadoDestinatario", a.EstadoDestinatario},
                                                               {"CPDestinatario", a.CPDestinatario},
                                                               {"TelDest", a.TelDest},
                                                               {"SeEntregaEn", a.SeEntregaEn},
                                                               {"Peso", a.Peso},
                                                               {"PesoEst", a.PesoEst},
                                                               {"ValorDeclarado", a.ValorDeclarado},
                                                               {"CuotaTon", a.CuotaTon},
                                                               {"Volumen", a.Volumen},
                                                               {"Km", a.Km}};
            for (const auto &[n, v] : textos) P(n, v);
            const QString mask = QStringLiteral("###,###,##0.00");
            const std::pair<const char *, double> cargos[] = {{"Flete", a.Flete},
                                                              {"Seguro", a.Seguro},
                                                              {"Recoleccion", a.Recoleccion},
                                                              {"Entrega", a.Entrega},
                                                              {"ManCarga", a.ManCarga},
                                                              {"ManDescarga", a.ManDescarga},
                                                              {"Autopistas", a.Autopistas},
                                                              {"Libramientos", a.Libramientos},
                                                              {"Transbordadores", a.Transbordadores},
                                                              {"Otros", a.Otros}};
            for (const auto &[n, v] : cargos) P(n, FormatoNumero(v, mask));
            // The two handling charges are turned into Currency before they are added, so the sum
            // is not made on doubles. A ManCarga of 150.25 and a ManDescarga of 99.75 print as
            // 250.00.
            P("Maniobras",
              FormatoImporte(qv::Currency::fromDouble(a.ManCarga) + qv::Currency::fromDouble(a.ManDescarga), mask));
            P("TipoCobro", a.TipoCobro);
            P("Permisionario", a.Permisionario);
            // "[Seleccione]" is the text of a list with nothing chosen. In that case the parameter
            // is not set at all, rather than set to empty. The comparison ignores surrounding
            // spaces but knows just these two spellings.
            for (const auto &[n, v] : {std::pair<const char *, QString>{"Camion", a.Camion}, {"Chofer", a.Chofer}}) {
                const QString t = v.trimmed();
                if (t != u"[Seleccione]" && t != u"[SELECCIONE]") P(n, v);
            }
            P("CondujoDe", a.CondujoDe);
            P("CondujoA", a.CondujoA);
            P("ConduciraDe", a.ConduciraDe);
            P("ConduciraA", a.ConduciraA);
            P("Remisiones", a.Remisiones);
            P("NomRegimen", a.NomRegimen);
            P("NomUsoCFDI", a.NomUsoCFDI);
            P("NomFormaPago", a.NomFormaPago);
            P("NomMetodoPago", a.NomMetodoPago);
            P("ClaveProdServ", a.ClaveProdServ);
            P("ClaveUnidad", a.ClaveUnidad);
            P("NomUnidad", a.NomUnidad);
            // An invalid date yields 0 for year, month and day, which later print as "0", "00" and
            // "00".
            const QDate f = a.Fecha.date();
            anio = f.year();
            mes = f.month();
            dia = f.day();
            nomMes = funciones().NombreMes(mes);
            cveMes = funciones().NombreMesCorto(mes);
            tel = a.TelCliente;
            email = a.EmailCliente;
            orden = a.OrdenCompra;
            req = a.NumRequisicion;
            prov = a.NumProveedor;
            predial = a.NumPredial;
            ubic = a.Ubicacion;
            observ = a.Observaciones;
        } else {
            const QVariantMap r = Datos().FacturasCompl(idFactura);
            // Both helpers tolerate a column that is absent from the row: QVariantMap::value then
            // gives an invalid variant, which reads as an empty text or as 0.
            auto s = [&r](const char *c) { return r.value(QString::fromLatin1(c)).toString(); };
            auto n = [&r](const char *c) { return r.value(QString::fromLatin1(c)).toInt(); };
            estado = s("estadofactura");
            anio = n("ejercicio");
            mes = n("mes");
            dia = n("dia");
            nomMes = s("nommes");
            cveMes = s("cvemes");
            tel = s("tel1cte");
            email = s("emailcte");
            diaVenc = n("diavenc");
            anioVenc = n("ejerciciovenc");
            nomMesVenc = s("nommesvenc");
            porcInt = FormatoTexto(r.value(QStringLiteral("porcinteres")).toString(), QStringLiteral("0.####"));
            orden = s("ordencompra");
            req = s("numrequisicion");
            prov = s("numproveedorcompra");
            predial = s("numpredial");
            ubic = s("ubicacion");
            formaPago = s("formapagofac");
            metodo = s("metodopago");
            observ = s("observaciones");
            P("DiasPago",
              FormatoNumero(r.value(QStringLiteral("diascondpago")).toDouble(), QStringLiteral("###,###,###")));
            P("NomRegimen", s("nomregimen"));
            P("NomUsoCFDI", s("nomusocfdi"));
            P("NomFormaPago", s("nomformapago"));
            P("NomMetodoPago", s("nommetodopago"));
            P("NomTipoRelacion", s("desctiporelacion"));
            // The three fields are handed to this call and printed straight after it, so the P
            // calls for them must not move above it.
            Datos().ClavesSATPrimerDetalle(idFactura, ClaveProdServ, ClaveUnidad, NomUnidad);
            P("ClaveProdServ", ClaveProdServ);
            P("ClaveUnidad", ClaveUnidad);
            P("NomUnidad", NomUnidad);
            // Sender, addressee, cargo and charges from the waybill's freight record.
            ParametrosFlete(idFactura);
        }

        const QString mdp = attr(Comprobante, QStringLiteral("metodoDePago"));
        // The XML's value and the invoice's are joined unless they are equal: "03" with "PUE"
        // prints "03 PUE", while "PUE" with "PUE" prints it once.
        P("MetodoDePago", mdp == metodo ? mdp : mdp + u' ' + metodo);
        P("Observaciones", observ);
        const QString edo = estado.trimmed().toUpper();
        // Either gender of the word, in any case and with outer spaces, prints as "CANCELADA".
        // Otherwise the parameter is left unset. Since estado is read only from the stored
        // invoice, a document printed from the arguments never gets this mark here.
        if (edo == u"CANCELADO" || edo == u"CANCELADA") P("Cancelado", QStringLiteral("CANCELADA"));
        P("Ejercicio", QString::number(anio));
        P("Mes", dos(mes));
        P("Dia", dos(dia));
        P("NomMes", nomMes);
        P("CveMes", cveMes);
        P("TelCte", tel);
        P("EmailCte", email);
        // Unlike Mes and Dia, the due day is not padded: a document of 5 March prints "05" and
        // "03", but a due day of 5 prints "5".
        P("DiaVenc", QString::number(diaVenc));
        P("EjercicioVenc", QString::number(anioVenc));
        P("NomMesVenc", nomMesVenc);
        P("PorcInt", porcInt);
        P("OrdenCompra", orden);
        P("NumRequisicion", req);
        P("NumProvCompra", prov);
        P("NumPredial", predial);
        P("Ubicacion", ubic);
        P("FormaPagoFac", formaPago);

        ParametrosTimbre(CFD);

        // The carta porte code, 3.0 and 3.1 alike (the SAT asks it of both).
        const QString page1 = QStringLiteral("Report2.Page1");
        // Matching is on the full node name, so it depends on the prefix cartaporte30 or
        // cartaporte31 and not on the namespace address. Were there two such nodes, the second
        // would set the same parameters and image again.
        for (TXMLNode *c : hijos(hijo(Comprobante, QStringLiteral("Complemento")))) {
            const QString n = c->NodeName();
            if (!n.contains(QStringLiteral("cartaporte30")) && !n.contains(QStringLiteral("cartaporte31"))) continue;
            // Departure time of the origin, needed by the second QR code. It stays empty when no
            // location is marked "Origen", and the last one wins when several are.
            QString origen;
            for (TXMLNode *u : hijos(hijo(c, QStringLiteral("Ubicaciones"))))
                if (attr(u, QStringLiteral("TipoUbicacion")) == u"Origen")
                    origen = attr(u, QStringLiteral("FechaHoraSalidaLlegada"));
            P("VersionCP", attr(c, QStringLiteral("Version")));
            P("IdCCP", attr(c, QStringLiteral("IdCCP")));
            // Version and IdCCP are set even on an unstamped voucher, but the code needs the
            // stamp's FechaTimbrado as well, hence the timbrado test. It goes on Page1, not on the
            // main page that holds the invoice's own code.
            if (timbrado && RvReport.reportTemplate()->hasImage(page1, QStringLiteral("QRCodeCP"))) {
                CodigoDeBarras().QRCartaPorte(HostVerificacion + QStringLiteral("/verificaccp/default.aspx"),
                                              attr(c, QStringLiteral("IdCCP")), origen,
                                              attr(tfd, QStringLiteral("FechaTimbrado")));
                RvReport.setImage(page1, QStringLiteral("QRCodeCP"), CodigoDeBarras().ImagenCartaPorte);
            }
        }
        // Versions 2.0 and 2.2 have no SAT stamp, so their own original string is printed; later
        // ones print that of the stamp.
        P("CadOriginal", (version_ == cfd20 || version_ == cfd22) ? CFD.CadenaOriginal() : CFD.CadenaOriginalTimbre());

        Ejecutar(a.Destino, a.ArchivoPDF, copias, intercalar);
    } catch (...) {
        // Closes the report left open by the failure, then rethrows the same exception so that the
        // caller still learns of it.
        RvReport.close();
        throw;
    }
}
