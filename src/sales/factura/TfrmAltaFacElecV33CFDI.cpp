// The invoice's CFDI: the 4.0 and 3.3 builders fill the comprobante from the
// window, and the stamping road (TimbradoCFDI) seals it, adds the
// complements, writes the files, has the provider stamp it and keeps the
// result.  An invoice whose stamp did not come back stays saved: "Timbrar"
// builds, seals and stamps it again for the same invoice and folio.
#include "cfdi/TCFD.h"
#include "cfdi/bindings/CartaPorte20_Intf.h"
#include "cfdi/bindings/CartaPorte20_Obj.h"
#include "cfdi/bindings/CartaPorte31_Intf.h"
#include "cfdi/bindings/CartaPorte31_Obj.h"
#include "cfdi/bindings/ComercioExterior20_Intf.h"
#include "cfdi/bindings/ComercioExterior20_Obj.h"
#include "cfdi/bindings/ComplementoComExt_Obj.h"
#include "cfdi/bindings/ComplementoComExterior_Intf.h"
#include "cfdi/bindings/ImpuestoLocal_Intf.h"
#include "cfdi/bindings/ImpuestoLocal_Obj.h"
#include "cfdi/bindings/NotariosPublicos_Intf.h"
#include "cfdi/bindings/NotariosPublicos_Obj.h"
#include "cfdi/bindings/cfdv3340.h"
#include "cfdi/bindings/detallista_Intf.h"
#include "cfdi/bindings/detallista_Obj.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/Tqry.h"
#include "data/Tstp.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "platform/db/Transaction.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "documents/AjustesTimbrado.h"
#include "documents/ComplementoCartaPorte.h"
#include "documents/FormatosFactura.h"
#include "documents/XmlGuardado.h"
#include "sales/factura/TfrmAltaFacElecV33.h"
#include "ui_TfrmAltaFacElecV33.h"

#include <QGridLayout>
#include <QHash>
#include <QPushButton>
#include <algorithm>
#include <exception>
#include <memory>
#include <optional>

using namespace cfdv3340;
using qv::Currency;
using qv::sales::importeDe;

std::function<void(TimbradoCFDI::Opciones &)> TfrmAltaFacElecV33::AjustarTimbrado;

namespace {

// Shortest plain decimal text of an amount ("1160", "0.5", "0").
QString decimal(Currency v) {
    QString t = v.toString(4);
    if (t.contains(QLatin1Char('.'))) {
        while (t.endsWith(QLatin1Char('0'))) t.chop(1);
        if (t.endsWith(QLatin1Char('.'))) t.chop(1);
    }
    return t == QLatin1String("-0") ? QStringLiteral("0") : t;
}
// "########0.00".
QString dosDecimales(Currency v) {
    return v.toString(2);
}
// "###,###,##0.000000": rates and exchange rates.
QString tasa(double v) {
    const QString t = QString::number(v, 'f', 6);
    const qsizetype punto = t.indexOf(QLatin1Char('.'));
    QString entero = t.left(punto);
    const bool negativo = entero.startsWith(QLatin1Char('-'));
    if (negativo) entero.remove(0, 1);
    for (qsizetype i = entero.size() - 3; i > 0; i -= 3) entero.insert(i, QLatin1Char(','));
    return (negativo ? QStringLiteral("-") : QString()) + entero + t.mid(punto);
}
// A price as captured, without rounding: the shortest decimal text.
QString precio(const QString &celda) {
    QString t = celda.trimmed();
    t.remove(QLatin1Char(','));
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok) return decimal(importeDe(celda));
    QString r = QString::number(v, 'f', 6);
    while (r.endsWith(QLatin1Char('0'))) r.chop(1);
    if (r.endsWith(QLatin1Char('.'))) r.chop(1);
    return r;
}
bool bandera(const QString &celda) {
    const QString t = celda.trimmed();
    return !t.isEmpty() && t != QLatin1String("0") && t.compare(QLatin1String("false"), Qt::CaseInsensitive) != 0;
}
bool tabVisible(QTabWidget *tabs, QWidget *tab) {
    const int i = tabs->indexOf(tab);
    return i >= 0 && tabs->isTabVisible(i);
}

// One row of a rate summary.
struct Tasa {
    Currency porcentaje, importe, base;
    // An exempt line's IVA is not a rate of 0: the SAT wants it apart, as
    // "Exento" with its base and neither rate nor amount.
    bool exenta = false;
};

}  // namespace

bool TfrmAltaFacElecV33::DocumentoCFDI(TfrmAltaFacElecV33 &w) {
    return w.GenerarCFDIFactura();
}

bool TfrmAltaFacElecV33::GenerarCFDIFactura() {
    FallaTimbrado = false;
    HuboError = false;
    CargarLlave();
    if (HuboError) return false;
    const QString v = VersionCFDI.trimmed();
    if (v == QLatin1String("3.3")) return GenerarCFDI33(true);
    if (v == QLatin1String("4.0")) return GenerarCFDI40(true);
    return true;
}

bool TfrmAltaFacElecV33::GenerarCFDI40(bool timbrar) {
    return GenerarCFDI(true, timbrar);
}

bool TfrmAltaFacElecV33::GenerarCFDI33(bool timbrar) {
    return GenerarCFDI(false, timbrar);
}

bool TfrmAltaFacElecV33::GenerarCFDI(bool v40, bool timbrar) {
    auto *u = ui.get();
    qv::ui::Grid *g = u->grdDetalleFactura;
    const auto celda = [g](int c, int r) { return g->cell(c, r); };
    const auto monto = [g](int c, int r) { return importeDe(g->cell(c, r)).rounded(4); };

    const QString moneda = TipoMoneda.trimmed().toUpper();
    const QString cveMoneda = moneda == QLatin1String("PESOS") ? QStringLiteral("MXN")
                              : (moneda == QStringLiteral("DÓLARES") || moneda == QLatin1String("DOLARES"))
                                  ? QStringLiteral("USD")
                                  : QString();
    auto cfd = std::make_unique<TCFD>(v40 ? cfdi40 : cfdi33);
    SerieFolioDocumento = Serie + QString::number(NumFactura);
    TXMLComprobante *c = cfd->Comprobante;

    // Root, in the order written.
    c->Set_Serie(Serie);
    c->Set_Folio(QString::number(NumFactura));
    c->Set_Fecha(u->dtpFecha->dateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")));
    c->Set_FormaPago(func->LimpiaTextoCFDI(CveFormaPago.trimmed()));
    c->Set_CondicionesDePago(func->LimpiaTextoCFDI(CondPago.trimmed()));
    c->Set_SubTotal(decimal(SubTotalComprobante));
    c->Set_Descuento(decimal(DescuentoComprobante));
    c->Set_Moneda(cveMoneda);
    if (cveMoneda == QLatin1String("USD")) c->Set_TipoCambio(tasa(TipoCambio.toDouble()));
    c->Set_Total(decimal(TotalComprobante));
    c->Set_TipoDeComprobante(QStringLiteral("I"));
    if (v40) c->Set_Exportacion(CveExportacion);
    c->Set_MetodoPago(func->LimpiaTextoCFDI(CveMetodoPago.trimmed()));
    c->Set_LugarExpedicion(LugarExpedicion.trimmed());

    const bool global = v40 && u->chkEsFacGlobal->isChecked();
    if (global) {
        TXMLInformacionGlobal *ig = c->Get_InformacionGlobal();
        ig->Set_Periodicidad(CvePeriodicidad);
        ig->Set_Meses(CveMeses);
        ig->Set_Ano(AnioFacGlobal);
        ig->Set_Anio(QString::number(AnioFacGlobal));
    }

    if (TieneCFDIRel) {
        // 3.3 has one relation type for the document; 4.0 one node per
        // relation type, each with the UUIDs related with that type, in the
        // order of the rows.
        qv::ui::Grid *gr = u->grdCFDIRel;
        QHash<QString, TXMLCfdiRelacionados *> porTipo;
        for (int r = 1; r < gr->rowCount(); ++r) {
            const QString uuid = gr->cell(2, r).trimmed();
            if (uuid.isEmpty()) continue;
            QString tipo = v40 && gr->colCount() > 8 ? gr->cell(8, r).trimmed() : QString();
            if (tipo.isEmpty()) tipo = CveTipoRelacion.trimmed();
            TXMLCfdiRelacionados *&rel = porTipo[v40 ? tipo : QString()];
            if (!rel) {
                rel = porTipo.size() == 1 ? c->Get_CfdiRelacionados() : c->Get_CfdiRelacionadosList()->Add();
                rel->Set_TipoRelacion(tipo);
            }
            rel->Add()->Set_UUID(uuid);
        }
    }

    TXMLEmisor *emisor = c->Get_Emisor();
    emisor->Set_Rfc(func->LimpiaTextoCFDI(u->edtRFCEmpresa->text()).trimmed());
    emisor->Set_Nombre(func->LimpiaTextoCFDI(u->edtNomEmpresa->text().trimmed()));
    if (v40)
        emisor->Set_RegimenFiscal40(CveRegimenEmpresa.trimmed());
    else
        emisor->Set_RegimenFiscal(CveRegimenEmpresa.trimmed());

    TXMLReceptor *receptor = c->Get_Receptor();
    receptor->Set_Rfc(func->LimpiaTextoCFDI(RFCCliente.trimmed()));
    receptor->Set_Nombre(func->LimpiaTextoCFDI(NomCliente.trimmed()));
    if (v40) {
        receptor->Set_DomicilioFiscalReceptor(CPCliente);
        receptor->Set_RegimenFiscalReceptor(CveRegimenCliente.trimmed());
    }
    receptor->Set_UsoCFDI(CveUsoCFDI);

    // Concepts with their taxes.
    const bool ruzu = !v40 && EsRuzuvazivi;
    const QString predial = u->edtNumPredial->text().trimmed();
    bool hayTasaCero = false, hayObjetoNo01 = false;
    TXMLConceptos *conceptos = c->Get_Conceptos();
    for (int r = 1; r < g->rowCount(); ++r) {
        if (celda(1, r).trimmed().isEmpty() && celda(2, r).trimmed().isEmpty() && celda(11, r).trimmed().isEmpty())
            continue;
        TXMLConcepto *k = conceptos->Add();
        k->Set_ClaveProdServ(celda(1, r).trimmed());
        if (dbmAdministrativo->PrecioConImpuesto || ruzu)
            k->Set_NoIdentificacion(QString::number(qint64(importeDe(celda(31, r)).toDouble())));
        else
            k->Set_NoIdentificacion(celda(34, r).trimmed());
        k->Set_Cantidad(decimal(monto(3, r)));
        k->Set_ClaveUnidad(celda(33, r).trimmed());
        k->Set_Unidad(celda(30, r).trimmed());
        k->Set_Descripcion(celda(2, r).trimmed());
        k->Set_ValorUnitario(precio(celda(ruzu ? 25 : 4, r)));
        k->Set_Importe(dosDecimales(importeDe(celda(29, r))));
        k->Set_Descuento(decimal(importeDe(celda(28, r))));
        const QString objeto = celda(39, r).trimmed();
        if (v40) k->Set_ObjetoImp(objeto);
        if (objeto != QLatin1String("01")) hayObjetoNo01 = true;

        const Currency base = monto(ruzu ? 26 : 5, r), iva = monto(7, r), ieps = monto(24, r), retIVA = monto(8, r),
                       retISR = monto(9, r);
        const bool tasaCero = bandera(celda(37, r));
        if (tasaCero) hayTasaCero = true;
        const bool objeto02 = v40 && objeto == QLatin1String("02");
        const bool trasladoIVA = iva > Currency() || (iva == Currency() && tasaCero) || objeto02;
        if (trasladoIVA || retIVA > Currency() || retISR > Currency() || ieps > Currency()) {
            TXMLImpuestosC *imp = k->Get_Impuestos();
            const auto traslado = [&](const char *impuesto, double t, Currency importe, bool exento = false) {
                TXMLTrasladoC *tr = imp->Get_Traslados()->Add();
                tr->Set_Base(decimal(base));
                tr->Set_Impuesto(QString::fromLatin1(impuesto));
                tr->Set_TipoFactor(exento ? QStringLiteral("Exento") : QStringLiteral("Tasa"));
                if (exento) return;
                tr->Set_TasaOCuota(tasa(t));
                tr->Set_Importe(decimal(importe));
            };
            const auto retencion = [&](const char *impuesto, double t, Currency importe) {
                TXMLRetencionC *re = imp->Get_Retenciones()->Add();
                re->Set_Base(decimal(base));
                re->Set_Impuesto(QString::fromLatin1(impuesto));
                re->Set_TipoFactor(QStringLiteral("Tasa"));
                re->Set_TasaOCuota(tasa(t));
                re->Set_Importe(decimal(importe));
            };
            const bool exenta = bandera(celda(16, r)) && !tasaCero && iva == Currency();
            if (trasladoIVA) traslado("002", importeDe(celda(17, r)).toDouble() / 100.0, iva, exenta);
            if (ieps > Currency()) traslado("003", importeDe(celda(23, r)).toDouble(), ieps);
            if (retIVA > Currency()) retencion("002", importeDe(celda(18, r)).toDouble() / 100.0, retIVA);
            if (retISR > Currency()) retencion("001", importeDe(celda(19, r)).toDouble() / 100.0, retISR);
        }
        if (!predial.isEmpty()) k->Get_CuentaPredial()->Set_Numero(predial);
    }

    // Rate summaries: the saved lines, or the lines on screen for a preview.
    std::vector<Tasa> tasasIVA, tasasIEPS;
    if (IDFactura > 0) {
        qv::db::Query &q = qry->TasasIVAFac;
        q.close();
        q.bind(QStringLiteral("pIDFactura"), IDFactura);
        // Rates above 0 first, then the zero-rated and exempt rows.
        std::vector<Tasa> ceros;
        for (q.open(); !q.eof(); q.next()) {
            const Currency porcentaje = q.field(QStringLiteral("porcentajeiva")).asCurrency();
            const Tasa t{porcentaje, q.field(QStringLiteral("iva")).asCurrency(),
                         q.field(QStringLiteral("subtotal")).asCurrency(),
                         porcentaje == Currency() && q.field(QStringLiteral("esexenta")).asBoolean() &&
                             !q.field(QStringLiteral("estasacero")).asBoolean()};
            (t.porcentaje > Currency() ? tasasIVA : ceros).push_back(t);
        }
        q.close();
        tasasIVA.insert(tasasIVA.end(), ceros.begin(), ceros.end());
        qv::db::Query &e = qry->TasasIEPSFac;
        e.close();
        e.bind(QStringLiteral("pIDFactura"), IDFactura);
        for (e.open(); !e.eof(); e.next())
            tasasIEPS.push_back({e.field(QStringLiteral("porcentajeieps")).asCurrency(),
                                 e.field(QStringLiteral("ieps")).asCurrency(),
                                 e.field(QStringLiteral("subtotal")).asCurrency()});
        e.close();
    } else {
        const auto suma = [](std::vector<Tasa> &lista, Currency porcentaje, Currency importe, Currency base,
                             bool exenta = false) {
            for (Tasa &t : lista)
                if (t.porcentaje == porcentaje && t.exenta == exenta) {
                    t.importe += importe;
                    t.base += base;
                    return;
                }
            lista.push_back({porcentaje, importe, base, exenta});
        };
        for (int r = 1; r < g->rowCount(); ++r) {
            const Currency porc = importeDe(celda(17, r));
            const bool tasaCero = bandera(celda(37, r)), exenta = bandera(celda(16, r));
            if (porc > Currency() || tasaCero || exenta)
                suma(tasasIVA, porc, monto(7, r), monto(5, r),
                     exenta && !tasaCero && porc == Currency() && monto(7, r) == Currency());
            if (monto(24, r) > Currency()) suma(tasasIEPS, importeDe(celda(23, r)), monto(24, r), monto(5, r));
        }
    }
    if (IVAComprobante > Currency() && tasasIVA.empty()) {
        MensajeValidacion = QStringLiteral(" Hay errores en el iva de la factura. ");
        HuboError = true;
        return false;
    }
    if (IEPSComprobante > Currency() && tasasIEPS.empty()) {
        MensajeValidacion = QStringLiteral(" Hay errores en el ieps de la factura. ");
        HuboError = true;
        return false;
    }

    if (TotalImpuestosRetenidos > Currency() || TotalImpuestosTrasladados > Currency() || hayTasaCero ||
        (v40 && hayObjetoNo01)) {
        TXMLImpuestos *imp = c->Get_Impuestos();
        if (TotalImpuestosRetenidos > Currency()) imp->Set_TotalImpuestosRetenidos(decimal(TotalImpuestosRetenidos));
        if (RetIVAComprobante > Currency()) {
            TXMLRetencion *re = imp->Get_Retenciones()->Add();
            re->Set_Impuesto(QStringLiteral("002"));
            re->Set_Importe(decimal(RetIVAComprobante));
        }
        if (RetISRComprobante > Currency()) {
            TXMLRetencion *re = imp->Get_Retenciones()->Add();
            re->Set_Impuesto(QStringLiteral("001"));
            re->Set_Importe(decimal(RetISRComprobante));
        }
        // A document whose only transfers are exempt carries no total of
        // transferred taxes (there is no amount to add up).
        const bool soloExentos = IEPSComprobante == Currency() && !tasasIVA.empty() &&
                                 std::all_of(tasasIVA.begin(), tasasIVA.end(), [](const Tasa &t) { return t.exenta; });
        if (!soloExentos && (TotalImpuestosTrasladados > Currency() || (v40 && hayObjetoNo01) || (!v40 && hayTasaCero)))
            imp->Set_TotalImpuestosTrasladados(decimal(TotalImpuestosTrasladados));
        // The amounts of the rates add up to the invoice's IVA: the last
        // rate takes what the others leave.  The lines keep the document's
        // currency, so their sums are already in it.  Exempt rows have no
        // amount: CFDI 4.0 lists them with their base, 3.3 leaves them out.
        const bool pesos = moneda == QLatin1String("PESOS");
        std::size_t conImporte = 0;
        for (std::size_t i = 0; i < tasasIVA.size(); ++i)
            if (!tasasIVA[i].exenta) conImporte = i + 1;
        Currency escrito;
        for (std::size_t i = 0; i < tasasIVA.size(); ++i) {
            const Tasa &t = tasasIVA[i];
            if (t.exenta) {
                if (!v40) continue;
                TXMLTraslado *tr = imp->Get_Traslados()->Add();
                tr->Set_Base(dosDecimales(t.base));
                tr->Set_Impuesto(QStringLiteral("002"));
                tr->Set_TipoFactor(QStringLiteral("Exento"));
                continue;
            }
            const bool ultima = i + 1 == conImporte;
            Currency importe;
            if (!pesos && TipoCambio > Currency())
                importe = ultima ? IVAComprobante - escrito : func->Redondea2Decimales(t.importe);
            else if (IDFactura > 0)
                importe = ultima ? IVAComprobante - escrito : t.importe;
            else
                importe = t.importe;
            escrito += importe;
            TXMLTraslado *tr = imp->Get_Traslados()->Add();
            if (v40) tr->Set_Base(dosDecimales(t.base));
            tr->Set_Impuesto(QStringLiteral("002"));
            tr->Set_TipoFactor(QStringLiteral("Tasa"));
            tr->Set_TasaOCuota(tasa(t.porcentaje.toDouble() / 100.0));
            tr->Set_Importe(decimal(importe));
        }
        if (IEPSComprobante > Currency())
            for (const Tasa &t : tasasIEPS) {
                TXMLTraslado *tr = imp->Get_Traslados()->Add();
                if (v40) tr->Set_Base(dosDecimales(t.base));
                tr->Set_Impuesto(QStringLiteral("003"));
                tr->Set_TipoFactor(QStringLiteral("Tasa"));
                tr->Set_TasaOCuota(tasa(t.porcentaje.toDouble()));
                tr->Set_Importe(decimal(t.importe));
            }
    }

    // The carta porte of a 4.0 invoice is 3.1, read back from the rows the
    // save stored, as the waybill's is; an address the SAT's catalogues
    // refuse stops the document before it is sealed.
    std::optional<qv::sales::CartaPorteCFDI> cartaPorte31;
    if (v40 && ConCartaPorte && tabVisible(u->pgcFactura, u->tbsCartaPorte) && IDFactura > 0) {
        QString rechazo;
        cartaPorte31 = qv::sales::cartaPorteGuardada(func->Conexion(), IDFactura, &rechazo);
        if (!cartaPorte31) {
            MensajeValidacion += rechazo.isEmpty()
                                     ? QStringLiteral(" No se encontró la carta porte guardada con la factura. ")
                                     : QLatin1Char(' ') + rechazo + QStringLiteral(". ");
            HuboError = true;
            return false;
        }
    }

    // Seal, complements, files, stamp and storage.
    TimbradoCFDI::Opciones o = OpcionesTimbrado(VersionCFDI);
    o.sellar = !LlaveBase64.isEmpty();
    o.serieFolio = SerieFolioDocumento;
    o.anioGlobal = global ? AnioFacGlobal : 0;
    if (!timbrar) o.sufijoSinTimbrar = TimbradoCFDI::kSufijoVistaPrevia;
    if (AjustarTimbrado) AjustarTimbrado(o);
    TimbradoCFDI road(o);
    ConectarAlmacenes(road);

    const auto termina = [&](bool ok) {
        CadenaOriginal = road.CadenaOriginal;
        NomArchivo = road.NomArchivo;
        ArchivoXMLSinTimbrar = road.ArchivoXMLSinTimbrar;
        if (!ok) {
            MensajeValidacion += road.MensajeError;
            HuboError = true;
        }
        return ok;
    };
    if (!road.SellarPrimero(*cfd)) return termina(false);
    if (v40) {
        if (TieneImpLocal || ImpLocal > Currency() || [&] {
                for (int r = 1; r < g->rowCount(); ++r)
                    if (importeDe(celda(41, r)) > Currency()) return true;
                return false;
            }())
            road.AgregarComplemento(*cfd, [this](TCFD &e) {
                LlenarImpuestosLocales();
                ImpuestoLocal_Obj::ImpuestoLocal().AgregarAComprobante(e);
            });
        // CFDI 4.0 takes foreign trade 2.0 only.
        if (TieneComercioExterior && tabVisible(u->pgcFactura, u->tbsComplComExt))
            road.AgregarComplemento(*cfd, [this](TCFD &e) {
                LlenarComercioExterior20();
                ComercioExterior20_Obj::ComercioExterior20().AgregarAComprobante(e);
            });
        if (cartaPorte31)
            road.AgregarComplemento(*cfd, [&cartaPorte31](TCFD &e) {
                CartaPorte31_Obj::TCartaPorte31 holder;
                qv::sales::llenaCartaPorte31(*cartaPorte31, holder);
                holder.AgregarAComprobante(e);
            });
    } else {
        if (EsNotaria && tabVisible(u->pgcFactura, u->tbsNotarios))
            road.AgregarComplemento(*cfd, [this](TCFD &e) {
                LlenarNotarios();
                NotariosPublicos_Obj::NotariosPublicos().AgregarAComprobante(e);
            });
        if (TieneComercioExterior && tabVisible(u->pgcFactura, u->tbsComplComExt))
            road.AgregarComplemento(*cfd, [this](TCFD &e) {
                LlenarComercioExterior();
                ComplementoComExt_Obj::ComplementoComExt().AgregarAComprobante(e);
            });
        if (ConCartaPorte && tabVisible(u->pgcFactura, u->tbsCartaPorte))
            road.AgregarComplemento(*cfd, [this](TCFD &e) {
                LlenarCartaPorte20();
                if (CartaPorte20) CartaPorte20->AgregarAComprobante(e);
            });
        if (TieneDetallista && u->chkDetallista->isChecked())
            road.AgregarComplemento(*cfd, [this](TCFD &e) {
                LlenarDetallista();
                detallista_Obj::Detallista().AgregarAComprobante(e);
            });
    }
    if (!road.EscribirSinTimbrar(*cfd)) return termina(false);
    if (timbrar) {
        u->mmoXML->clear();
        if (!road.Timbrar(*cfd)) {
            FallaTimbrado = true;
            if (!road.ResumenFalla.isEmpty()) {
                u->mmoXML->setPlainText(road.ResumenFalla);
                u->btnGuardarError->setVisible(true);
            }
            return termina(false);
        }
        TomarTimbre(road);
        // Stamped but not recorded: the window keeps the stamp and its next
        // action records it; the invoice is never deleted nor stamped again.
        if (road.SinRegistrar.hay()) {
            TimbrePendiente = road.SinRegistrar;
            return termina(false);
        }
        // Stamped and recorded, but a file of it is missing: the user is told.
        if (!road.MensajeError.isEmpty()) qv::ui::message(road.MensajeError, qv::ui::Icon::Warning);
    }
    road.LeerTimbre(*cfd);
    TomarTimbre(road);
    termina(true);
    return true;
}

void TfrmAltaFacElecV33::TomarTimbre(const TimbradoCFDI &road) {
    if (!road.UUID.isEmpty()) UUID = road.UUID;
    if (road.FechaTimbrado.isEmpty()) return;
    FechaTimbradoCFDI = road.FechaTimbrado;
    Sello = road.SelloCFD;
    NoCertificadoSAT = road.NoCertificadoSAT;
    SelloSAT = road.SelloSAT;
    FechaHoraTimbrado = func->ConvierteFechaCFDI(FechaTimbradoCFDI);
}

bool TfrmAltaFacElecV33::RegistrarTimbrePendiente() {
    TimbradoCFDI road(OpcionesTimbrado(TimbrePendiente.version));
    ConectarAlmacenes(road);
    if (!road.Registrar(TimbrePendiente)) {
        MensajeValidacion += road.MensajeError;
        HuboError = true;
        return false;
    }
    TimbrePendiente = {};
    NomArchivo = road.NomArchivo;
    TomarTimbre(road);
    if (!road.MensajeError.isEmpty()) qv::ui::message(road.MensajeError, qv::ui::Icon::Warning);
    return true;
}

bool TfrmAltaFacElecV33::RegistrarDatosTimbre(const QString &version) {
    if (TimbreRegistrado || UUID.trimmed().isEmpty()) {
        DatosTimbrePendientes = false;
        return true;
    }
    const bool falla = TimbradoCFDI::FallaRegistro && TimbradoCFDI::FallaRegistro(TimbradoCFDI::PasoRegistro::Timbre);
    IDFacturaTimbrado = falla ? 0
                              : func->AltaFacturaTimbrado(IDFactura, IDPAC, IDEmpresaFolio, version, UUID,
                                                          FechaTimbradoCFDI, Sello, NoCertificadoSAT, SelloSAT);
    TimbreRegistrado = IDFacturaTimbrado > 0;
    DatosTimbrePendientes = !TimbreRegistrado;
    VersionDatosTimbre = version;
    if (DatosTimbrePendientes)
        MensajeValidacion +=
            TimbradoCFDI::AvisoDatosTimbre(QStringLiteral("La factura quedó timbrada"), UUID,
                                           falla ? QStringLiteral("falla provocada.") : func->MensajeError);
    return TimbreRegistrado;
}

// ------------------------------------------------------------ the stamping road's settings

TimbradoCFDI::Opciones TfrmAltaFacElecV33::OpcionesTimbrado(const QString &version) const {
    TimbradoCFDI::Opciones o = TimbradoCFDI::ParaFactura(version, dbmAdministrativo->NomArchivoRFC);
    qv::sales::aplicaAjustesTimbrado(
        o, {RutaCertificado + ui->edtCertificado->text().trimmed(), RutaCertificado + ui->edtLlave->text().trimmed(),
            ClaveLlave, RutaSalida, RutaPrograma, NomPAC, RFCEmpresa, UserIDPAC, UserPassPAC, URLTimbrado,
            URLTimbradoResp});
    return o;
}

void TfrmAltaFacElecV33::ConectarAlmacenes(TimbradoCFDI &road) {
    auto *u = ui.get();
    const int idFactura = IDFactura;
    road.AlmacenarXML = TimbradoCFDI::AlmacenPorProcedimiento(stp->AltaFacXML, QStringLiteral("pIDFactura"), idFactura);
    road.AlmacenarUUID = [idFactura](const QString &uuid) { return func->ActualizarFac(idFactura, uuid) > 0; };
    const QString version = road.opciones().version;
    road.AlmacenarTimbre = [this, idFactura, version](const TimbradoCFDI::Timbre &t) {
        IDFacturaTimbrado = func->AltaFacturaTimbrado(idFactura, IDPAC, IDEmpresaFolio, version, t.uuid, t.fecha,
                                                      t.selloCFD, t.noCertificadoSAT, t.selloSAT);
        TimbreRegistrado = IDFacturaTimbrado > 0;
        return TimbreRegistrado;
    };
    road.XMLGuardado = [idFactura] {
        const qv::sales::XmlGuardado x =
            qv::sales::xmlGuardado(func->Conexion(), qv::sales::DocumentoXml::Factura, idFactura);
        return std::pair{x.xml, x.nombre};
    };
    road.UnidadDeTrabajo = TimbradoCFDI::UnaTransaccion(func->Conexion());
    road.Aviso = [](const QString &texto) { qv::ui::message(texto, qv::ui::Icon::Error); };
    road.Intercambio = [u](const QString &peticion, const QString &respuesta) {
        u->mmoPeticion->setPlainText(peticion);
        u->mmoRespuesta->setPlainText(respuesta);
    };
}

// ------------------------------------------------------------ stamping again

void TfrmAltaFacElecV33::PrepararTimbrado() {
    auto *u = ui.get();
    if (btnTimbrar) return;
    btnTimbrar = new QPushButton(QStringLiteral("&Timbrar"), u->pnlBotonesDoc);
    btnTimbrar->setObjectName(QStringLiteral("btnTimbrar"));
    btnTimbrar->setToolTip(QStringLiteral("Timbra de nuevo la factura guardada que no se timbró"));
    if (auto *l = qobject_cast<QGridLayout *>(u->pnlBotonesDoc->layout())) l->addWidget(btnTimbrar, 0, 6, 1, 2);
    btnTimbrar->setVisible(false);
    QObject::connect(btnTimbrar, &QPushButton::clicked, this,
                     qv::ui::conCapturaNumerica(this, [this] { btnTimbrarClick(); }));
}

void TfrmAltaFacElecV33::btnTimbrarClick() {
    // A stamp already on its way: the waits process events, so a second
    // press lands here while the first one waits.
    if (TimbradoEnCurso || IDFactura <= 0) return;
    TimbradoEnCurso = true;
    struct Fin {
        TfrmAltaFacElecV33 *w;
        ~Fin() { w->TimbradoEnCurso = false; }
    } fin{this};
    auto *u = ui.get();
    HuboError = false;
    MensajeValidacion.clear();
    if (btnTimbrar) btnTimbrar->setEnabled(false);
    TimbreRegistrado = false;
    // A stamp given but not recorded is recorded, never sent again; so is a
    // stamp whose data row could not be written.
    const bool ok = DatosTimbrePendientes   ? RegistrarDatosTimbre(VersionDatosTimbre)
                    : TimbrePendiente.hay() ? RegistrarTimbrePendiente()
                    : TimbradoPosterior     ? TimbrarGuardada()
                    : GenerarDocumento      ? GenerarDocumento(*this)
                                            : true;
    if (btnTimbrar) btnTimbrar->setEnabled(true);
    if (!ok && (TimbrePendiente.hay() || DatosTimbrePendientes)) {
        qv::ui::message(MensajeValidacion, qv::ui::Icon::Warning);
        return;
    }
    if (!ok) {
        qv::ui::message(
            MensajeValidacion.trimmed().isEmpty()
                ? QStringLiteral("La factura sigue guardada sin timbrar; intente timbrarla de nuevo.")
                : MensajeValidacion +
                      QStringLiteral(" La factura sigue guardada sin timbrar; intente timbrarla de nuevo."));
        return;
    }
    if (!RegistrarDatosTimbre(TimbradoPosterior ? VersionTimbradoPosterior : VersionCFDI)) {
        if (btnTimbrar) btnTimbrar->setVisible(true);
        qv::ui::message(MensajeValidacion, qv::ui::Icon::Warning);
        return;
    }
    func->ActualizaNumLogFactura(IDFactura, 4);
    TimbradoPosterior = false;
    if (btnTimbrar) btnTimbrar->setVisible(false);
    u->btnGuardarError->setVisible(false);
    u->btnCancelarFactura->setVisible(true);
    u->btnVerPDF->setVisible(true);
    u->btnVistaPrevia->setVisible(false);
    qv::ui::message(QStringLiteral("La factura se timbró correctamente"));
    btnLimpiarClick();
}

// ------------------------------------------------------------ complement stores of the save

bool TfrmAltaFacElecV33::GuardarComplementos() {
    auto *u = ui.get();
    const auto fallo = [this](int id) { return HuboError || id <= 0; };
    if (EsNotaria && tabVisible(u->pgcFactura, u->tbsNotarios)) {
        GuardarNotarios();
        if (fallo(IDFacturaNotario)) return false;
    }
    if (TieneComercioExterior && tabVisible(u->pgcFactura, u->tbsComplComExt)) {
        GuardarComercioExterior();
        if (fallo(IDFacturaComExt)) return false;
    }
    if (ConCartaPorte && tabVisible(u->pgcFactura, u->tbsCartaPorte)) {
        GuardarCartaPorte();
        if (fallo(IDFacturaCartaPorte)) return false;
    }
    return true;
}
