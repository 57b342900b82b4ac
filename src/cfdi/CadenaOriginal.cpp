#include "cfdi/CadenaOriginal.h"

#include "cfdi/CFDError.h"
#include "cfdi/CadenaComplementos.h"
#include "cfdi/CadenaEscritor.h"
#include "cfdi/CadenaXslt.h"
#include "cfdi/UtileriasCFD.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

// The sequences below follow the SAT's transformations attribute by attribute.
// Two marks are used, as the transformations' "Opcional" and "Requerido":
//  - campo: written when the attribute is there, even empty (an absent
//    attribute adds nothing);
//  - siempre (obligado in a sequence): written always, empty when the
//    attribute is missing.
// Every value, whole numbers too, is written as the document has it (the
// transformations write "01" as "01"), its blanks normalised on its own
// (leading and trailing blanks dropped, inner runs of blanks, tabs and line
// breaks made one blank), so a bar inside a value keeps the blanks around it.
// Required attributes of the complements are "siempre" and optional ones
// "campo", so a document that passes the schema gives the SAT's own string.

namespace {

using namespace qv::cfdi::cadena;

bool contiene(const char *nombre, const char *texto) {
    return std::strstr(nombre, texto) != nullptr;
}

// The first child element with that local name (null when there is none).
xml_node hijo(xml_node nodo, std::string_view nombre) {
    for (xml_node h = arbol::primerHijo(nodo); arbol::hay(h); h = arbol::siguiente(h))
        if (arbol::esElemento(h) && esLocal(arbol::nombre(h), nombre)) return h;
    return arbol::nulo<xml_node>();
}

template <class F>
void cadaHijo(xml_node nodo, std::string_view nombre, F &&f) {
    for (xml_node h = arbol::primerHijo(nodo); arbol::hay(h); h = arbol::siguiente(h))
        if (arbol::esElemento(h) && esLocal(arbol::nombre(h), nombre)) f(h);
}

template <class F>
void cadaElemento(xml_node nodo, F &&f) {
    for (xml_node h = arbol::primerHijo(nodo); arbol::hay(h); h = arbol::siguiente(h))
        if (arbol::esElemento(h)) f(h);
}

// The namespace URI of an element: the declaration of its prefix (or the
// default declaration when it has none) on the element or its nearest
// ancestor.  Null when nothing declares it; "xmlns=\"\"" gives no namespace.
const char *espacioDe(xml_node e) {
    const char *nombre = e.name();
    const char *dosPuntos = std::strchr(nombre, ':');
    const std::string_view prefijo =
        dosPuntos ? std::string_view(nombre, static_cast<size_t>(dosPuntos - nombre)) : std::string_view();
    for (xml_node n = e; n && n.type() == pugi::node_element; n = n.parent())
        for (xml_attribute a = n.first_attribute(); a; a = a.next_attribute()) {
            const char *an = a.name();
            if (std::strncmp(an, "xmlns", 5) != 0) continue;
            const bool declara = dosPuntos ? an[5] == ':' && std::string_view(an + 6) == prefijo : an[5] == '\0';
            if (declara) return *a.value() ? a.value() : nullptr;
        }
    return nullptr;
}

xml_node primerElemento(xml_node nodo) {
    for (xml_node h = arbol::primerHijo(nodo); arbol::hay(h); h = arbol::siguiente(h))
        if (arbol::esElemento(h)) return h;
    return arbol::nulo<xml_node>();
}

// ---------------------------------------------------------------- small complements

void prestadoresDeServicios(Cadena &c, xml_node e) {
    c.leido("TPSGECFD", e);
    c.campos(e, [] {
        return lista({obligado("nombre"), obligado("rfc"), obligado("noCertificado"), obligado("fechaAutorizacion"),
                      obligado("noAutorizacion")});
    });
}

void detallista(Cadena &c, xml_node e) {
    c.leido("TDetallista", e);
    c.siempre(e, "documentStructureVersion");
    const xml_node orden = hijo(e, "orderIdentification");
    cadaHijo(orden, "referenceIdentification", [&](xml_node r) { c.textoSiempre(r); });
    c.texto(hijo(orden, "ReferenceDate"));
    c.textoSiempre(hijo(hijo(e, "buyer"), "gln"));
    const xml_node vendedor = hijo(e, "seller");
    c.textoSiempre(hijo(vendedor, "gln"));
    c.textoSiempre(hijo(vendedor, "alternatePartyIdentification"));
    c.textoSiempre(hijo(hijo(e, "totalAmount"), "Amount"));
    // Two passes over the allowances: first every service type, then every amount.
    cadaHijo(e, "TotalAllowanceCharge", [&](xml_node t) { c.texto(hijo(t, "specialServicesType")); });
    cadaHijo(e, "TotalAllowanceCharge", [&](xml_node t) { c.texto(hijo(t, "Amount")); });
}

void impuestosLocales(Cadena &c, xml_node e) {
    c.leido("TImpuestoLocal_Obj2", e);
    c.campos(e, [] {
        return lista({obligado("version"), obligado("TotaldeRetenciones"), obligado("TotaldeTraslados")});
    });
    cadaHijo(e, "RetencionesLocales", [&](xml_node r) {
        c.campos(r, [] {
            return lista({obligado("ImpLocRetenido"), obligado("TasadeRetencion"), obligado("Importe")});
        });
    });
    cadaHijo(e, "TrasladosLocales", [&](xml_node t) {
        c.campos(t, [] {
            return lista({obligado("ImpLocTrasladado"), obligado("TasadeTraslado"), obligado("Importe")});
        });
    });
}

void donatarias(Cadena &c, xml_node e) {
    c.leido("TDonatarias", e);
    // The SAT's transformations (3.2 to 4.0) read every version by the 1.1
    // rules: the legend is always a field.
    c.campos(e, [] {
        return lista(
            {obligado("version"), obligado("noAutorizacion"), obligado("fechaAutorizacion"), obligado("leyenda")});
    });
}

void divisas(Cadena &c, xml_node e) {
    c.leido("TDivisas", e);
    c.campos(e, [] { return lista({obligado("version"), obligado("tipoOperacion")}); });
}

// A co-owner who sells or buys.
constexpr auto kCopropietario = [] {
    return lista(
        {obligado("Nombre"), "ApellidoPaterno", "ApellidoMaterno", obligado("RFC"), "CURP", obligado("Porcentaje")});
};

void notariosPublicos(Cadena &c, xml_node e) {
    c.leido("TNotariosPublicos", e);
    c.siempre(e, "Version");
    cadaHijo(hijo(e, "DescInmuebles"), "DescInmueble", [&](xml_node d) {
        c.campos(d, [] {
            return lista({obligado("TipoInmueble"), obligado("Calle"), "NoExterior", "NoInterior", "Colonia",
                          "Localidad", "Referencia", obligado("Municipio"), obligado("Estado"), obligado("Pais"),
                          obligado("CodigoPostal")});
        });
    });
    // Each group only when the document has it, as the transformation
    // applies its templates.
    if (const xml_node operacion = hijo(e, "DatosOperacion"))
        c.campos(operacion, [] {
            return lista({obligado("NumInstrumentoNotarial"), obligado("FechaInstNotarial"), obligado("MontoOperacion"),
                          obligado("Subtotal"), obligado("IVA")});
        });
    if (const xml_node notario = hijo(e, "DatosNotario"))
        c.campos(notario, [] {
            return lista({obligado("CURP"), obligado("NumNotaria"), obligado("EntidadFederativa"), "Adscripcion"});
        });

    // The sole party and the co-owners, each group when the document has
    // it, whatever CoproSocConyugalE says.
    const xml_node enajenante = hijo(e, "DatosEnajenante");
    if (enajenante) c.siempre(enajenante, "CoproSocConyugalE");
    if (const xml_node uno = hijo(enajenante, "DatosUnEnajenante"))
        c.campos(uno, [] {
            return lista({obligado("Nombre"), obligado("ApellidoPaterno"), "ApellidoMaterno", obligado("RFC"),
                          obligado("CURP")});
        });
    cadaHijo(hijo(enajenante, "DatosEnajenantesCopSC"), "DatosEnajenanteCopSC",
             [&](xml_node d) { c.campos(d, kCopropietario); });

    const xml_node adquiriente = hijo(e, "DatosAdquiriente");
    if (adquiriente) c.siempre(adquiriente, "CoproSocConyugalE");
    if (const xml_node uno = hijo(adquiriente, "DatosUnAdquiriente"))
        c.campos(uno, [] {
            return lista({obligado("Nombre"), "ApellidoPaterno", "ApellidoMaterno", obligado("RFC"), "CURP"});
        });
    cadaHijo(hijo(adquiriente, "DatosAdquirientesCopSC"), "DatosAdquirienteCopSC",
             [&](xml_node d) { c.campos(d, kCopropietario); });
}

// Partial construction services (servicioparcialconstruccion 1.0).
void servicioParcial(Cadena &c, xml_node e) {
    c.campos(e, [] { return lista({obligado("Version"), obligado("NumPerLicoAut")}); });
    cadaHijo(e, "Inmueble", [&](xml_node i) {
        c.campos(i, [] {
            return lista({obligado("Calle"), "NoExterior", "NoInterior", "Colonia", "Localidad", "Referencia",
                          obligado("Municipio"), obligado("Estado"), obligado("CodigoPostal")});
        });
    });
}

// Concept complement of educational institutions.
void iedu(Cadena &c, xml_node e) {
    c.leido("TIedu", e);
    c.campos(e, [] {
        return lista({obligado("version"), obligado("nombreAlumno"), obligado("CURP"), obligado("nivelEducativo"),
                      obligado("autRVOE"), "rfcPago"});
    });
}

// ---------------------------------------------------------------- foreign trade and payments

void domicilioComercioExterior(Cadena &c, xml_node d) {
    if (!d) return;
    c.campos(d, [] {
        return lista({obligado("Calle"), "NumeroExterior", "NumeroInterior", "Colonia", "Localidad", "Referencia",
                      "Municipio", obligado("Estado"), obligado("Pais"), obligado("CodigoPostal")});
    });
}

void partesComercioExterior(Cadena &c, xml_node e);

void comercioExterior11(Cadena &c, xml_node e) {
    c.leido("TComplementoComExt", e);
    c.campos(e, [] {
        return lista({obligado("Version"), "MotivoTraslado", obligado("TipoOperacion"), "ClaveDePedimento"});
    });
    c.campo(e, "CertificadoOrigen");
    c.campos(e, [] { return lista({"NumCertificadoOrigen", "NumeroExportadorConfiable", "Incoterm"}); });
    c.campo(e, "Subdivision");
    c.campos(e, [] { return lista({"Observaciones", "TipoCambioUSD", "TotalUSD"}); });
    partesComercioExterior(c, e);
}

// Issuer, owners, receiver, addressees and goods: the same in 1.1 and 2.0.
void partesComercioExterior(Cadena &c, xml_node e) {
    if (const xml_node emisor = hijo(e, "Emisor")) {
        c.campo(emisor, "Curp");
        domicilioComercioExterior(c, hijo(emisor, "Domicilio"));
    }
    cadaHijo(e, "Propietario", [&](xml_node p) {
        c.campos(p, [] { return lista({obligado("NumRegIdTrib"), obligado("ResidenciaFiscal")}); });
    });
    if (const xml_node receptor = hijo(e, "Receptor")) {
        c.campo(receptor, "NumRegIdTrib");
        domicilioComercioExterior(c, hijo(receptor, "Domicilio"));
    }
    cadaHijo(e, "Destinatario", [&](xml_node d) {
        c.campos(d, [] { return lista({"NumRegIdTrib", "Nombre"}); });
        cadaHijo(d, "Domicilio", [&](xml_node dom) { domicilioComercioExterior(c, dom); });
    });
    cadaHijo(hijo(e, "Mercancias"), "Mercancia", [&](xml_node m) {
        c.campos(m, [] {
            return lista({obligado("NoIdentificacion"), "FraccionArancelaria", "CantidadAduana", "UnidadAduana",
                          "ValorUnitarioAduana", obligado("ValorDolares")});
        });
        cadaHijo(m, "DescripcionesEspecificas", [&](xml_node d) {
            c.campos(d, [] { return lista({obligado("Marca"), "Modelo", "SubModelo", "NumeroSerie"}); });
        });
    });
}

// 2.0 drops the operation type and the subdivision and makes the customs
// document key and the certificate of origin required.
void comercioExterior20(Cadena &c, xml_node e) {
    c.leido("TComercioExterior20", e);
    c.campos(e, [] {
        return lista({obligado("Version"), "MotivoTraslado", obligado("ClaveDePedimento"),
                      obligado("CertificadoOrigen"), "NumCertificadoOrigen", "NumeroExportadorConfiable", "Incoterm",
                      "Observaciones", obligado("TipoCambioUSD"), obligado("TotalUSD")});
    });
    partesComercioExterior(c, e);
}

constexpr auto kAtributosPago = [] {
    return lista({obligado("FechaPago"), obligado("FormaDePagoP"), obligado("MonedaP"), "TipoCambioP", obligado("Monto"),
                  "NumOperacion", "RfcEmisorCtaOrd",
                  "NomBancoOrdExt", "CtaOrdenante", "RfcEmisorCtaBen", "CtaBeneficiario", "TipoCadPago", "CertPago",
                  "CadPago", "SelloPago"});
};

void pagos10(Cadena &c, xml_node e) {
    c.leido("TComplementoPagos", e);
    c.siempre(e, "Version");
    cadaHijo(e, "Pago", [&](xml_node pago) {
        c.campos(pago, kAtributosPago);
        cadaHijo(pago, "DoctoRelacionado", [&](xml_node d) {
            c.campos(d, [] {
                return lista({obligado("IdDocumento"), "Serie", "Folio", obligado("MonedaDR"), "TipoCambioDR",
                              obligado("MetodoDePagoDR")});
            });
            c.campo(d, "NumParcialidad");
            c.campos(d, [] { return lista({"ImpSaldoAnt", "ImpPagado", "ImpSaldoInsoluto"}); });
        });
        // The payment's taxes: both totals first, then the lists.
        cadaHijo(pago, "Impuestos", [&](xml_node imp) {
            c.campos(imp, [] { return lista({"TotalImpuestosRetenidos", "TotalImpuestosTrasladados"}); });
            cadaHijo(imp, "Retenciones", [&](xml_node rs) {
                cadaHijo(rs, "Retencion", [&](xml_node r) {
                    c.campos(r, [] { return lista({obligado("Impuesto"), obligado("Importe")}); });
                });
            });
            cadaHijo(imp, "Traslados", [&](xml_node ts) {
                cadaHijo(ts, "Traslado", [&](xml_node t) {
                    c.campos(t, [] {
                        return lista(
                            {obligado("Impuesto"), obligado("TipoFactor"), obligado("TasaOCuota"), obligado("Importe")});
                    });
                });
            });
        });
    });
}

void pagos20(Cadena &c, xml_node e) {
    c.leido("TComplementoPagos2", e);
    c.siempre(e, "Version");
    cadaHijo(e, "Totales", [&](xml_node t) {
        c.campos(t, [] {
            return lista({"TotalRetencionesIVA", "TotalRetencionesISR", "TotalRetencionesIEPS",
                          "TotalTrasladosBaseIVA16", "TotalTrasladosImpuestoIVA16", "TotalTrasladosBaseIVA8",
                          "TotalTrasladosImpuestoIVA8", "TotalTrasladosBaseIVA0", "TotalTrasladosImpuestoIVA0",
                          "TotalTrasladosBaseIVAExento", obligado("MontoTotalPagos")});
        });
    });
    // A withholding of a paid document has all five fields, a transfer
    // neither rate nor amount when exempt.
    const auto lineasDR = [&](xml_node d, const char *grupo, const char *elemento, bool retencion) {
        cadaHijo(d, "ImpuestosDR", [&](xml_node imp) {
            cadaHijo(imp, grupo, [&](xml_node l) {
                cadaHijo(l, elemento, [&](xml_node x) {
                    if (retencion)
                        c.campos(x, [] {
                            return lista({obligado("BaseDR"), obligado("ImpuestoDR"), obligado("TipoFactorDR"),
                                          obligado("TasaOCuotaDR"), obligado("ImporteDR")});
                        });
                    else
                        c.campos(x, [] {
                            return lista({obligado("BaseDR"), obligado("ImpuestoDR"), obligado("TipoFactorDR"),
                                          "TasaOCuotaDR", "ImporteDR"});
                        });
                });
            });
        });
    };
    cadaHijo(e, "Pago", [&](xml_node pago) {
        c.campos(pago, kAtributosPago);
        cadaHijo(pago, "DoctoRelacionado", [&](xml_node d) {
            // Every field of a paid document is required but its series,
            // folio and equivalence: one without IdDocumento writes it empty.
            c.campos(d, [] {
                return lista({obligado("IdDocumento"), "Serie", "Folio", obligado("MonedaDR"), "EquivalenciaDR"});
            });
            c.siempre(d, "NumParcialidad");
            c.campos(d, [] {
                return lista(
                    {obligado("ImpSaldoAnt"), obligado("ImpPagado"), obligado("ImpSaldoInsoluto"), obligado("ObjetoImpDR")});
            });
            lineasDR(d, "RetencionesDR", "RetencionDR", true);
            lineasDR(d, "TrasladosDR", "TrasladoDR", false);
        });
        cadaHijo(pago, "ImpuestosP", [&](xml_node imp) {
            cadaHijo(imp, "RetencionesP", [&](xml_node rs) {
                cadaHijo(rs, "RetencionP", [&](xml_node r) {
                    c.campos(r, [] { return lista({obligado("ImpuestoP"), obligado("ImporteP")}); });
                });
            });
            cadaHijo(imp, "TrasladosP", [&](xml_node ts) {
                cadaHijo(ts, "TrasladoP", [&](xml_node t) {
                    c.campos(t, [] {
                        return lista(
                            {obligado("BaseP"), obligado("ImpuestoP"), obligado("TipoFactorP"), "TasaOCuotaP", "ImporteP"});
                    });
                });
            });
        });
    });
}

// ---------------------------------------------------------------- carta porte 2.0, 3.0, 3.1

void transporteMaritimo(Cadena &c, xml_node t, int version) {
    c.campos(t, kMaritimo);
    if (version == 20) c.siempre(t, "NumCertITC");
    c.campos(t, [] { return lista({"Eslora", "Manga", "Calado"}); });
    if (version >= 30) c.campo(t, "Puntal");
    c.campos(t, kMaritimoNaviero);
    if (version >= 30) c.campo(t, "PermisoTempNavegacion");

    const auto remolquesCCP = [&](xml_node padre) {
        cadaHijo(padre, "RemolquesCCP", [&](xml_node rs) {
            cadaHijo(rs, "RemolqueCCP", [&](xml_node r) {
                c.campos(r, [] { return lista({obligado("SubTipoRemCCP"), obligado("PlacaCCP")}); });
            });
        });
    };
    cadaHijo(t, "Contenedor", [&](xml_node k) {
        if (version == 20) {
            c.campos(k, [] {
                return lista({obligado("MatriculaContenedor"), obligado("TipoContenedor"), "NumPrecinto"});
            });
            return;
        }
        c.campos(k, kContenedorMaritimo);
        if (version == 31) remolquesCCP(k);
    });
    // The 3.0 transformation reads the trailers next to the containers.
    if (version == 30) remolquesCCP(t);
}

void cartaPorte(Cadena &c, xml_node e, int version) {
    c.leido(version == 20 ? "TCartaPorte20" : version == 30 ? "TCartaPorte30" : "TCartaPorte31", e);
    const bool v3 = version >= 30;

    c.siempre(e, "Version");
    if (v3) c.siempre(e, "IdCCP");
    c.siempre(e, "TranspInternac");
    if (version == 30) c.campo(e, "RegimenAduanero");
    c.campo(e, "EntradaSalidaMerc");
    c.campo(e, "PaisOrigenDestino");
    c.campo(e, "ViaEntradaSalida");
    c.campo(e, "TotalDistRec");
    if (v3) {
        c.campo(e, "RegistroISTMO");
        c.campo(e, "UbicacionPoloOrigen");
        c.campo(e, "UbicacionPoloDestino");
    }
    if (version == 31) {
        cadaHijo(e, "RegimenesAduaneros", [&](xml_node rs) {
            cadaHijo(rs, "RegimenAduaneroCCP", [&](xml_node r) { c.siempre(r, "RegimenAduanero"); });
        });
    }

    cadaElemento(hijo(e, "Ubicaciones"), [&](xml_node u) {
        c.campos(u, kUbicacion);
        if (const xml_node d = hijo(u, "Domicilio")) c.secuencia(d, kSecuenciaDomicilioCartaPorte);
    });

    const xml_node mercancias = hijo(e, "Mercancias");
    if (mercancias)
        c.campos(mercancias, [] { return lista({obligado("PesoBrutoTotal"), obligado("UnidadPeso"), "PesoNetoTotal"}); });
    if (mercancias) c.siempre(mercancias, "NumTotalMercancias");
    c.campo(mercancias, "CargoPorTasacion");
    if (v3) c.campo(mercancias, "LogisticaInversaRecoleccionDevolucion");

    cadaHijo(mercancias, "Mercancia", [&](xml_node m) {
        c.campos(m, kMercancia);
        if (v3) {
            c.secuencia(m, kSecuenciaMercanciaSanitaria);
        }
        c.campos(m, kMercanciaPeso);
        if (v3) c.campos(m, [] { return lista({"TipoMateria", "DescripcionMateria"}); });
        if (v3) {
            cadaHijo(m, "DocumentacionAduanera", [&](xml_node d) {
                c.campos(d, kDocumentacionAduanera);
            });
        } else {
            cadaHijo(m, "Pedimentos", [&](xml_node p) { c.siempre(p, "Pedimento"); });
        }
        cadaHijo(m, "GuiasIdentificacion", [&](xml_node g) { c.campos(g, kGuia); });
        cadaHijo(m, "CantidadTransporta", [&](xml_node q) { c.campos(q, kCantidadTransporta); });
        if (const xml_node d = hijo(m, "DetalleMercancia")) c.campos(d, kDetalleMercancia);
    });

    const xml_node auto_ = hijo(mercancias, "Autotransporte");
    if (auto_) c.campos(auto_, kPermiso);
    if (const xml_node vehiculo = hijo(auto_, "IdentificacionVehicular")) {
        c.siempre(vehiculo, "ConfigVehicular");
        if (v3) c.siempre(vehiculo, "PesoBrutoVehicular");
        c.siempre(vehiculo, "PlacaVM");
        c.siempre(vehiculo, "AnioModeloVM");
    }
    if (const xml_node seguros = hijo(auto_, "Seguros")) c.campos(seguros, kSeguros);
    cadaHijo(hijo(auto_, "Remolques"), "Remolque", [&](xml_node r) { c.campos(r, kRemolque); });

    cadaHijo(mercancias, "TransporteMaritimo", [&](xml_node t) { transporteMaritimo(c, t, version); });
    cadaHijo(mercancias, "TransporteAereo", [&](xml_node t) { c.campos(t, kAereo); });
    cadaHijo(mercancias, "TransporteFerroviario", [&](xml_node t) {
        c.campos(t, kFerroviario);
        cadaHijo(t, "DerechosDePaso", [&](xml_node d) { c.campos(d, kDerechoDePaso); });
        cadaHijo(t, "Carro", [&](xml_node carro) {
            c.campos(carro, kCarro);
            cadaHijo(carro, "Contenedor", [&](xml_node k) { c.campos(k, kContenedorCarro); });
        });
    });

    cadaHijo(hijo(e, "FiguraTransporte"), "TiposFigura", [&](xml_node f) {
        if (v3)
            c.campos(f, kFigura3);
        else
            c.campos(f, kFigura20);
        cadaHijo(f, "PartesTransporte", [&](xml_node p) { c.siempre(p, "ParteTransporte"); });
        if (const xml_node d = hijo(f, "Domicilio")) c.secuencia(d, kSecuenciaDomicilioCartaPorte);
    });
}

// ---------------------------------------------------------------- dispatch

// The SAT's transformations pick each complement by its namespace and local
// name; the prefix is the writer's choice ("pago20:Pagos", "p:Pagos" or a
// default namespace are one element).  A prefix that is not declared anywhere
// (a document put together in memory without its declarations) has no
// namespace to read: then the complement is known by its usual prefix or
// name, as the program's own documents spell it.
struct Complemento {
    const char *espacio;      // namespace URI
    const char *local;        // local name of the complement's root
    const char *texto;        // qualified-name text that identifies it without a namespace
    bool desde33;             // part of the string from CFDI 3.3 on only
    TVersionCFD soloVersion;  // cfd20 = any version (3.3 on when desde33)
    void (*leer)(Cadena &, xml_node);
};

void cartaPorte20(Cadena &c, xml_node e) {
    cartaPorte(c, e, 20);
}
void cartaPorte30(Cadena &c, xml_node e) {
    cartaPorte(c, e, 30);
}
void cartaPorte31(Cadena &c, xml_node e) {
    cartaPorte(c, e, 31);
}

const Complemento kComplementos[] = {
    // Only the 3.2 transformation has a template for the providers' complement.
    {"http://www.sat.gob.mx/psgecfd", "PrestadoresDeServiciosDeCFD", "PrestadoresDeServiciosDeCFD", false, cfdi32,
     &prestadoresDeServicios},
    {"http://www.sat.gob.mx/detallista", "detallista", "detallista", false, cfd20, &detallista},
    {"http://www.sat.gob.mx/implocal", "ImpuestosLocales", "ImpuestosLocales", false, cfd20, &impuestosLocales},
    {"http://www.sat.gob.mx/donat", "Donatarias", "Donatarias", false, cfd20, &donatarias},
    {"http://www.sat.gob.mx/divisas", "Divisas", "Divisas", false, cfd20, &divisas},
    {"http://www.sat.gob.mx/notariospublicos", "NotariosPublicos", "NotariosPublicos", false, cfd20, &notariosPublicos},
    {"http://www.sat.gob.mx/servicioparcialconstruccion", "parcialesconstruccion", "parcialesconstruccion", false,
     cfd20, &servicioParcial},
    {"http://www.sat.gob.mx/ComercioExterior11", "ComercioExterior", "cce11", true, cfd20, &comercioExterior11},
    {"http://www.sat.gob.mx/ComercioExterior20", "ComercioExterior", "cce20", true, cfdi40, &comercioExterior20},
    {"http://www.sat.gob.mx/Pagos", "Pagos", "pago10", true, cfdi33, &pagos10},
    {"http://www.sat.gob.mx/Pagos20", "Pagos", "pago20", true, cfdi40, &pagos20},
    {"http://www.sat.gob.mx/CartaPorte20", "CartaPorte", "cartaporte20", true, cfd20, &cartaPorte20},
    {"http://www.sat.gob.mx/CartaPorte30", "CartaPorte", "cartaporte30", true, cfdi40, &cartaPorte30},
    {"http://www.sat.gob.mx/CartaPorte31", "CartaPorte", "cartaporte31", true, cfdi40, &cartaPorte31},
};

constexpr const char *kIedu = "http://www.sat.gob.mx/iedu";

// An element is the complement when it is in its namespace with its local
// name; an element whose prefix is undeclared is matched by its name's text.
// (uri: the element's namespace, looked up once by the caller.)
bool es(xml_node e, const char *uri, const char *espacio, const char *local, const char *texto) {
    if (uri) return std::strcmp(uri, espacio) == 0 && nombreLocal(e.name()) == local;
    return contiene(e.name(), texto);
}

bool es(xml_node e, const char *espacio, const char *local, const char *texto) {
    return es(e, espacioDe(e), espacio, local, texto);
}

void complementos(Cadena &c, xml_node comprobante, TVersionCFD version) {
    cadaHijo(comprobante, "Complemento", [&](xml_node complemento) {
        cadaElemento(complemento, [&](xml_node e) {
            const char *uri = espacioDe(e);
            if (reconocer(uri, e.name(), version).cuantos == 0) {
                if (!esTimbre(uri, e.name())) c.sinSecuencia(e.name());
                return;
            }
            complementoDeArbol(c, e, uri, version);
        });
    });
}

bool esIedu(xml_node e) {
    return es(e, kIedu, "instEducativas", "iedu:instEducativas");
}

// Up to 3.3 the string took the concept's complement when it is the
// educational one; any other is the SAT's transformation's to write.
void complementoConceptoIedu(Cadena &c, xml_node complementoConcepto) {
    const xml_node primero = primerElemento(complementoConcepto);
    cadaElemento(complementoConcepto, [&](xml_node x) {
        if (x != primero || !esIedu(x)) c.sinSecuencia(x.name());
    });
    if (primero && esIedu(primero)) iedu(c, primero);
}

}  // namespace

namespace qv::cfdi::cadena {

Reconocido reconocer(const char *uri, const char *nombre, TVersionCFD version) {
    Reconocido r;
    for (const Complemento &k : kComplementos) {
        if (k.desde33 && version == cfdi32) continue;
        if (k.soloVersion != cfd20 && k.soloVersion != version) continue;
        const bool es =
            uri ? std::strcmp(uri, k.espacio) == 0 && nombreLocal(nombre) == k.local : contiene(nombre, k.texto);
        if (!es) continue;
        ++r.cuantos;
        r.cartaPorte = k.leer == &cartaPorte20 ? 20 : k.leer == &cartaPorte30 ? 30 : k.leer == &cartaPorte31 ? 31 : 0;
    }
    if (r.cuantos != 1) r.cartaPorte = 0;
    return r;
}

void complementoDeArbol(Cadena &c, xml_node e, const char *uri, TVersionCFD version) {
    // Each test stands on its own: a child matching two gets both sections.
    for (const Complemento &k : kComplementos) {
        if (k.desde33 && version == cfdi32) continue;
        if (k.soloVersion != cfd20 && k.soloVersion != version) continue;
        if (es(e, uri, k.espacio, k.local, k.texto)) k.leer(c, e);
    }
}

}  // namespace qv::cfdi::cadena

namespace {

// ---------------------------------------------------------------- CFDI 4.0


void comprobante40(Cadena &c, xml_node comp) {
    c.campos(comp, [] {
        return lista({obligado("Version"), "Serie", "Folio", obligado("Fecha"), "FormaPago", obligado("NoCertificado"),
                      "CondicionesDePago", obligado("SubTotal"), "Descuento", obligado("Moneda"), "TipoCambio",
                      obligado("Total"), obligado("TipoDeComprobante"), obligado("Exportacion"), "MetodoPago",
                      obligado("LugarExpedicion"), "Confirmacion"});
    });

    if (const xml_node global = hijo(comp, "InformacionGlobal")) {
        c.campos(global, [] { return lista({obligado("Periodicidad"), obligado("Meses")}); });
        // The invoice window writes the year also as "Anio"; a document read
        // from a file carries only the schema's "Año".
        const pugi::xml_attribute anio = global.attribute("Anio");
        c.requerido(valorDe(anio ? anio : global.attribute("A\xC3\xB1o")));
    }

    cadaHijo(comp, "CfdiRelacionados", [&](xml_node rel) {
        c.siempre(rel, "TipoRelacion");
        cadaHijo(rel, "CfdiRelacionado", [&](xml_node r) { c.siempre(r, "UUID"); });
    });
    if (const xml_node emisor = hijo(comp, "Emisor"))
        c.campos(emisor, [] {
            return lista({obligado("Rfc"), obligado("Nombre"), obligado("RegimenFiscal"), "FacAtrAdquirente"});
        });
    if (const xml_node receptor = hijo(comp, "Receptor"))
        c.campos(receptor, [] {
            return lista({obligado("Rfc"), obligado("Nombre"), obligado("DomicilioFiscalReceptor"), "ResidenciaFiscal",
                          "NumRegIdTrib", obligado("RegimenFiscalReceptor"), obligado("UsoCFDI")});
        });

    cadaHijo(hijo(comp, "Conceptos"), "Concepto", [&](xml_node con) {
        c.campos(con, [] {
            return lista({obligado("ClaveProdServ"), "NoIdentificacion", obligado("Cantidad"), obligado("ClaveUnidad"),
                          "Unidad", obligado("Descripcion"), obligado("ValorUnitario"), obligado("Importe"),
                          "Descuento", obligado("ObjetoImp")});
        });
        // The children in one pass, each kind then in the transformation's order.
        static constexpr std::string_view kHijos[] = {"Impuestos",     "ACuentaTerceros",     "InformacionAduanera",
                                                      "CuentaPredial", "ComplementoConcepto", "Parte"};
        static constexpr std::string_view kImpuestos[] = {"Traslados", "Retenciones"};
        const Hijos hijos(con, kHijos);
        const Hijos impuestos(hijos.primero(0), kImpuestos);
        cadaHijo(impuestos.primero(0), "Traslado", [&](xml_node t) { c.campos(t, kTrasladoConcepto); });
        cadaHijo(impuestos.primero(1), "Retencion", [&](xml_node r) { c.campos(r, kRetencionConcepto); });
        if (const xml_node terceros = hijos.primero(1))
            c.campos(terceros, [] {
                return lista({obligado("RfcACuentaTerceros"), obligado("NombreACuentaTerceros"),
                              obligado("RegimenFiscalACuentaTerceros"), obligado("DomicilioFiscalACuentaTerceros")});
            });
        hijos.cada(2, [&](xml_node i) { c.siempre(i, "NumeroPedimento"); });
        hijos.cada(3, [&](xml_node p) { c.siempre(p, "Numero"); });
        hijos.cada(4, [&](xml_node cc) {
            cadaElemento(cc, [&](xml_node x) {
                if (esIedu(x))
                    iedu(c, x);
                else
                    c.sinSecuencia(x.name());
            });
        });
        hijos.cada(5, [&](xml_node p) {
            c.campos(p, kParte);
            cadaHijo(p, "InformacionAduanera", [&](xml_node i) { c.siempre(i, "NumeroPedimento"); });
        });
    });

    const xml_node impuestos = hijo(comp, "Impuestos");
    cadaHijo(hijo(impuestos, "Retenciones"), "Retencion", [&](xml_node r) {
        c.campos(r, [] { return lista({obligado("Impuesto"), obligado("Importe")}); });
    });
    c.campo(impuestos, "TotalImpuestosRetenidos");
    cadaHijo(hijo(impuestos, "Traslados"), "Traslado", [&](xml_node t) { c.campos(t, kTrasladoConcepto); });
    c.campo(impuestos, "TotalImpuestosTrasladados");

    complementos(c, comp, cfdi40);
}

// ---------------------------------------------------------------- CFDI 3.3

void comprobante33(Cadena &c, xml_node comp) {
    c.campos(comp, [] {
        return lista({obligado("Version"), "Serie", "Folio", obligado("Fecha"), "FormaPago", obligado("NoCertificado"),
                      "CondicionesDePago", obligado("SubTotal"), "Descuento", obligado("Moneda"), "TipoCambio",
                      obligado("Total"), obligado("TipoDeComprobante"), "MetodoPago", obligado("LugarExpedicion"),
                      "Confirmacion"});
    });
    cadaHijo(comp, "CfdiRelacionados", [&](xml_node rel) {
        c.siempre(rel, "TipoRelacion");
        cadaHijo(rel, "CfdiRelacionado", [&](xml_node r) { c.siempre(r, "UUID"); });
    });
    if (const xml_node emisor = hijo(comp, "Emisor"))
        c.campos(emisor, [] { return lista({obligado("Rfc"), "Nombre", obligado("RegimenFiscal")}); });
    if (const xml_node receptor = hijo(comp, "Receptor"))
        c.campos(receptor, [] {
            return lista({obligado("Rfc"), "Nombre", "ResidenciaFiscal", "NumRegIdTrib", obligado("UsoCFDI")});
        });

    cadaHijo(hijo(comp, "Conceptos"), "Concepto", [&](xml_node con) {
        c.campos(con, [] {
            return lista({obligado("ClaveProdServ"), "NoIdentificacion", obligado("Cantidad"), obligado("ClaveUnidad"),
                          "Unidad", obligado("Descripcion"), obligado("ValorUnitario"), obligado("Importe"),
                          "Descuento"});
        });
        const xml_node impuestos = hijo(con, "Impuestos");
        cadaHijo(hijo(impuestos, "Traslados"), "Traslado", [&](xml_node t) { c.campos(t, kTrasladoConcepto); });
        cadaHijo(hijo(impuestos, "Retenciones"), "Retencion", [&](xml_node r) { c.campos(r, kRetencionConcepto); });
        // Customs entries, parts, property account and concept complement in
        // the order the document holds them (the schema's order).
        cadaElemento(con, [&](xml_node h) {
            const char *n = h.name();
            if (contiene(n, "InformacionAduanera")) c.siempre(h, "NumeroPedimento");
            if (contiene(n, "Parte")) {
                c.campos(h, kParte);
                cadaHijo(h, "InformacionAduanera", [&](xml_node i) { c.siempre(i, "NumeroPedimento"); });
            }
            if (contiene(n, "CuentaPredial")) c.siempre(hijo(con, "CuentaPredial"), "Numero");
            if (contiene(n, "ComplementoConcepto")) complementoConceptoIedu(c, h);
        });
    });

    const xml_node impuestos = hijo(comp, "Impuestos");
    cadaHijo(hijo(impuestos, "Retenciones"), "Retencion", [&](xml_node r) {
        c.campos(r, [] { return lista({obligado("Impuesto"), obligado("Importe")}); });
    });
    c.campo(impuestos, "TotalImpuestosRetenidos");
    cadaHijo(hijo(impuestos, "Traslados"), "Traslado", [&](xml_node t) {
        c.campos(t, [] {
            return lista({obligado("Impuesto"), obligado("TipoFactor"), obligado("TasaOCuota"), obligado("Importe")});
        });
    });
    c.campo(impuestos, "TotalImpuestosTrasladados");

    complementos(c, comp, cfdi33);
}

// ---------------------------------------------------------------- CFDI 3.2

constexpr auto kDomicilio32 = [] {
    return lista({"calle", "noExterior", "noInterior", "colonia", "localidad", "referencia", "municipio", "estado",
                  "pais", "codigoPostal"});
};

void comprobante32(Cadena &c, xml_node comp) {
    c.campos(comp, [] {
        return lista({"version", "fecha", "tipoDeComprobante", obligado("formaDePago"), "condicionesDePago", "subTotal",
                      "descuento", "TipoCambio", "Moneda", "total", obligado("metodoDePago"),
                      obligado("LugarExpedicion"), "NumCtaPago", "FolioFiscalOrig", "SerieFolioFiscalOrig",
                      "FechaFolioFiscalOrig", "MontoFolioFiscalOrig"});
    });

    const xml_node emisor = hijo(comp, "Emisor");
    c.campos(emisor, [] { return lista({"rfc", "nombre"}); });
    c.campos(hijo(emisor, "DomicilioFiscal"), kDomicilio32);
    c.campos(hijo(emisor, "ExpedidoEn"), kDomicilio32);
    cadaHijo(emisor, "RegimenFiscal", [&](xml_node r) { c.campo(r, "Regimen"); });
    const xml_node receptor = hijo(comp, "Receptor");
    c.campos(receptor, [] { return lista({"rfc", "nombre"}); });
    c.campos(hijo(receptor, "Domicilio"), kDomicilio32);

    cadaHijo(hijo(comp, "Conceptos"), "Concepto", [&](xml_node con) {
        c.campos(con, [] {
            return lista(
                {"cantidad", "unidad", "noIdentificacion", obligado("descripcion"), "valorUnitario", "importe"});
        });
        cadaElemento(con, [&](xml_node h) {
            const char *n = h.name();
            if (contiene(n, "InformacionAduanera")) c.campos(h, [] { return lista({"numero", "fecha", "aduana"}); });
            // The customs entries of a part; the part itself adds nothing.
            if (contiene(n, "Parte"))
                cadaHijo(h, "InformacionAduanera", [&](xml_node i) {
                    c.campos(i, [] { return lista({"numero", "fecha", "aduana"}); });
                });
            if (contiene(n, "CuentaPredial")) c.campo(hijo(con, "CuentaPredial"), "numero");
            if (contiene(n, "ComplementoConcepto")) complementoConceptoIedu(c, h);
        });
    });

    const xml_node impuestos = hijo(comp, "Impuestos");
    cadaHijo(hijo(impuestos, "Retenciones"), "Retencion", [&](xml_node r) {
        c.campos(r, [] { return lista({"impuesto", "importe"}); });
    });
    c.campo(impuestos, "totalImpuestosRetenidos");
    cadaHijo(hijo(impuestos, "Traslados"), "Traslado", [&](xml_node t) {
        c.campos(t, [] { return lista({"impuesto", "tasa", "importe"}); });
    });
    c.campo(impuestos, "totalImpuestosTrasladados");

    complementos(c, comp, cfdi32);
}

// The string is never longer than the document's text but for required
// fields the document lacks; a document built in memory starts from a guess.
// `faltante`: the first complement met that no sequence here writes (then
// the string built is not the document's).
QByteArray construir(const pugi::xml_node &comprobante, TVersionCFD version, const ComplementoLeido &alLeer,
                     qsizetype capacidad, std::string &faltante) {
    Cadena c(alLeer, capacidad);
    switch (version) {
        case cfdi32:
            comprobante32(c, comprobante);
            break;
        case cfdi33:
            comprobante33(c, comprobante);
            break;
        case cfdi40:
            comprobante40(c, comprobante);
            break;
        default:
            return c.terminar(false);  // CFD 2.0, 2.2 and CFDI 3.0: no sequence
    }
    faltante = c.faltante();
    return c.terminar(true);
}

// The document's text from its tree, for the SAT's transformation.
QByteArray textoDelArbol(const pugi::xml_node &comprobante) {
    struct Escritor final : pugi::xml_writer {
        QByteArray texto;
        void write(const void *datos, size_t largo) override {
            texto.append(static_cast<const char *>(datos), static_cast<qsizetype>(largo));
        }
    } escritor;
    comprobante.print(escritor, "", pugi::format_raw | pugi::format_no_declaration);
    return escritor.texto;
}

}  // namespace

QByteArray CadenaOriginalComprobante(const pugi::xml_node &comprobante, TVersionCFD version,
                                     const ComplementoLeido &alLeer) {
    // Documents are sealed one after another, mostly alike: the last string's
    // length is the guess for the next one's room.
    thread_local qsizetype ultimo = 0;
    std::string faltante;
    QByteArray cadena =
        construir(comprobante, version, alLeer, std::max<qsizetype>(4096, ultimo + ultimo / 8), faltante);
    // A complement without a sequence of its own: the SAT's transformation
    // writes the whole string (the holders were told of the others).
    if (!faltante.empty()) return qv::cfdi::cadena::cadenaPorXslt(textoDelArbol(comprobante), version);
    ultimo = cadena.size();
    if (cadena.capacity() > 2 * cadena.size() + 4096) cadena.squeeze();
    return cadena;
}

namespace {

bool empieza(const char *p, const char *fin, std::string_view texto) {
    return static_cast<size_t>(fin - p) >= texto.size() && std::memcmp(p, texto.data(), texto.size()) == 0;
}

// The document's text without the values of the root's seal and certificate
// ("Sello", "Certificado" and their 3.2 spellings): neither is part of the
// string, and the certificate alone is half the text of a small invoice.
// Empty when the text does not start as expected (a byte order mark, the
// XML declaration, comments and processing instructions, then the root's
// start tag read attribute by attribute) or has neither: then the text is
// read whole.
QByteArray sinSelloNiCertificado(const QByteArray &xml) {
    const char *const inicio = xml.constData();
    const char *const fin = inicio + xml.size();
    const char *p = inicio;
    if (empieza(p, fin, "\xEF\xBB\xBF")) p += 3;
    const auto blancos = [&] {
        while (p != fin && esEspacio(*p)) ++p;
    };
    const auto saltaHasta = [&](std::string_view cierre) {
        const char *f =
            static_cast<const char *>(memmem(p, static_cast<size_t>(fin - p), cierre.data(), cierre.size()));
        p = f ? f + cierre.size() : nullptr;
        return f != nullptr;
    };
    for (;;) {
        blancos();
        if (empieza(p, fin, "<?")) {
            if (!saltaHasta("?>")) return {};
        } else if (empieza(p, fin, "<!--")) {
            if (!saltaHasta("-->")) return {};
        } else if (p != fin && *p == '<' && p + 1 != fin && p[1] != '!') {
            break;
        } else {
            return {};
        }
    }
    ++p;
    while (p != fin && !esEspacio(*p) && *p != '>' && *p != '/') ++p;
    const char *quitados[4][2];
    int n = 0;
    for (;;) {
        blancos();
        if (p == fin) return {};
        if (*p == '>' || *p == '/') break;
        const char *nombre = p;
        while (p != fin && *p != '=' && !esEspacio(*p) && *p != '>') ++p;
        const std::string_view atributo(nombre, static_cast<size_t>(p - nombre));
        blancos();
        if (p == fin || *p != '=') return {};
        ++p;
        blancos();
        if (p == fin || (*p != '"' && *p != '\'')) return {};
        const char *valor = p + 1;
        const char *cierre = static_cast<const char *>(std::memchr(valor, *p, static_cast<size_t>(fin - valor)));
        if (!cierre) return {};
        if (atributo == "Sello" || atributo == "Certificado" || atributo == "sello" || atributo == "certificado") {
            if (n == 4) return {};
            quitados[n][0] = valor;
            quitados[n++][1] = cierre;
        }
        p = cierre + 1;
    }
    if (n == 0) return {};
    QByteArray texto;
    texto.reserve(xml.size());
    const char *desde = inicio;
    for (int i = 0; i < n; ++i) {
        texto.append(desde, quitados[i][0] - desde);
        desde = quitados[i][1];
    }
    texto.append(desde, fin - desde);
    return texto;
}

}  // namespace

QByteArray CadenaOriginalDeXml(const QByteArray &xml, TVersionCFD version, const ComplementoLeido &alLeer) {
    // A 4.0 document is written as its text is read; the complements handed
    // to their holders need the tree.
    if (version == cfdi40 && !alLeer) {
        QByteArray cadena;
        if (qv::cfdi::cadena::cadena40EnFlujo(xml, cadena)) return cadena;
    }
    return qv::cfdi::cadena::cadenaDelArbol(xml, version, alLeer);
}

QByteArray qv::cfdi::cadena::cadenaDelArbol(const QByteArray &xml, TVersionCFD version, const AlLeer &alLeer) {
    pugi::xml_document documento;
    // Line ends are left as the text has them: every value's blanks are
    // normalised, so "\r\n" and "\n" give the same string, and the parse is
    // faster.  Without the seal's and the certificate's values there is less
    // to read.  The complements handed to their holders are read as usual.
    const unsigned opciones = alLeer ? pugi::parse_default : pugi::parse_default & ~pugi::parse_eol;
    QByteArray corto = alLeer ? QByteArray() : sinSelloNiCertificado(xml);
    const pugi::xml_parse_result r =
        corto.isEmpty() ? documento.load_buffer(xml.constData(), static_cast<size_t>(xml.size()), opciones)
                        : documento.load_buffer_inplace(corto.data(), static_cast<size_t>(corto.size()), opciones);
    if (!r)
        throw ECFDError(QStringLiteral("El XML del comprobante no es válido: ") + QString::fromUtf8(r.description()));
    std::string faltante;
    QByteArray cadena = construir(documento.document_element(), version, alLeer, xml.size() + 16, faltante);
    if (!faltante.empty()) return cadenaPorXslt(xml, version);
    return cadena;
}
