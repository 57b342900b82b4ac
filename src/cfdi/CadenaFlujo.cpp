// The original string of a CFDI 4.0 document written as its text is read, in
// document order and without a tree: the sequences are those of
// CadenaOriginal.cpp's builder, which reads a tree, and the two give the same
// string.  The string's order is the schema's, so a document that keeps it is
// written in one reading; an element met out of that order (or one the tree's
// builder reads only once met twice) sends the document to the tree's builder,
// which reads each part where it is.  The complements other than carta porte
// are read from a tree of their own element.

#include "cfdi/CFDError.h"
#include "cfdi/CadenaComplementos.h"
#include "cfdi/CadenaEscritor.h"
#include "cfdi/CadenaLector.h"
#include "cfdi/CadenaSecuencia.h"

#include <pugixml.hpp>

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>

namespace qv::cfdi::cadena {

// A named namespace: the library is built as one unit.
namespace flujo {

// The reading leaves the document order: the tree's builder takes over.
struct FueraDeOrden {};

// The order of an element's children, by the class each is given: a class
// below the last one met, or a second child of a class the string reads once,
// is out of order.
class Orden {
public:
    void paso(int clase, bool unica) {
        if (clase < actual_ || (unica && clase == actual_)) throw FueraDeOrden{};
        actual_ = clase;
    }

private:
    int actual_ = -1;
};

constexpr const auto &kDomicilio = kSecuenciaDomicilioCartaPorte;
constexpr const auto &kSanitaria = kSecuenciaMercanciaSanitaria;

// The values of the element at hand into the string.
class Flujo {
public:
    Flujo(Lector &l, Cadena &c) : l(l), c(c) {}

    Lector &l;
    Cadena &c;

    // A sequence of attributes from one pass over the element's attributes.
    // `hecha` returns the sequence (lista({...})); being a function of its
    // own, the sequence and its table are made once, when compiled.
    template <class Hecha>
    void campos(Hecha) {
        static constexpr auto kSecuencia = Hecha{}();
        secuencia(kSecuencia);
    }
    // A sequence the tree's builder writes too: every name optional.
    template <size_t N>
    void compartidos(const Secuencia<N> &s) {
        secuencia(s);
    }
    void campo(std::string_view nombre) {
        if (const Lector::Atributo *a = l.atributo(nombre)) escribir(*a);
    }
    void siempre(std::string_view nombre) {
        const Lector::Atributo *a = l.atributo(nombre);
        a ? escribir(*a) : c.valor({});
    }
    void escribir(const Lector::Atributo &a) { c.valor(texto(a)); }
    // Written when there is one (an attribute kept for later).
    void escribir(const Lector::Atributo *a) {
        if (a) escribir(*a);
    }

private:
    template <size_t N>
    void secuencia(const Secuencia<N> &s) {
        const Lector::Atributo *valores[N] = {};
        // Room for every value as written (a value's references only
        // shorten it) and a bar for each name.
        size_t largo = N;
        for (const Lector::Atributo *a = l.primerAtributo(), *f = l.finAtributos(); a != f; ++a) {
            largo += a->largoValor;
            for (unsigned i = s.primero[a->huella]; i; i = s.otro[i - 1]) {
                if (s.nombres[i - 1].nombre.size() != a->largoNombre || !s.es(i - 1, a->nombre, a->largoNombre))
                    continue;
                valores[i - 1] = a;
                break;
            }
        }
        c.reservar(static_cast<qsizetype>(largo));
        for (size_t i = 0; i < N; ++i) {
            if (valores[i])
                c.valorReservado(texto(*valores[i]));
            else if (s.nombres[i].siempre)
                c.valorReservado({});
        }
    }

    std::string_view texto(const Lector::Atributo &a) {
        return a.referencias ? l.valor(a) : std::string_view(a.valor, a.largoValor);
    }
};

// The children named `nombre` of the element at hand, each given to `f`.
template <class F>
void cada(Flujo &f, std::string_view nombre, F &&g) {
    f.l.hijos([&](std::string_view local) {
        if (llamado(local, nombre)) g();
    });
}

// ---------------------------------------------------------------- carta porte

void remolquesCCP(Flujo &f) {
    cada(f, "RemolqueCCP", [&] { f.campos([] { return lista({obligado("SubTipoRemCCP"), obligado("PlacaCCP")}); }); });
}

void maritimo(Flujo &f, int version) {
    f.campos(kMaritimo);
    if (version == 20) f.siempre("NumCertITC");
    f.campos([] { return lista({"Eslora", "Manga", "Calado"}); });
    if (version >= 30) f.campo("Puntal");
    f.campos(kMaritimoNaviero);
    if (version >= 30) f.campo("PermisoTempNavegacion");
    Orden orden;
    f.l.hijos([&](std::string_view n) {
        if (llamado(n, "Contenedor")) {
            orden.paso(0, false);
            if (version == 20)
                return f.campos([] {
                    return lista({obligado("MatriculaContenedor"), obligado("TipoContenedor"), "NumPrecinto"});
                });
            f.campos(kContenedorMaritimo);
            if (version == 31) cada(f, "RemolquesCCP", [&] { remolquesCCP(f); });
        } else if (llamado(n, "RemolquesCCP") && version == 30) {
            // The 3.0 transformation reads the trailers next to the containers.
            orden.paso(1, false);
            remolquesCCP(f);
        }
    });
}

void ferroviario(Flujo &f) {
    f.campos(kFerroviario);
    Orden orden;
    f.l.hijos([&](std::string_view n) {
        if (llamado(n, "DerechosDePaso")) {
            orden.paso(0, false);
            f.campos(kDerechoDePaso);
        } else if (llamado(n, "Carro")) {
            orden.paso(1, false);
            f.campos(kCarro);
            cada(f, "Contenedor", [&] { f.campos(kContenedorCarro); });
        }
    });
}

void autotransporte(Flujo &f, bool v3) {
    f.campos(kPermiso);
    Orden orden;
    f.l.hijos([&](std::string_view n) {
        if (llamado(n, "IdentificacionVehicular")) {
            orden.paso(0, true);
            f.siempre("ConfigVehicular");
            if (v3) f.siempre("PesoBrutoVehicular");
            f.siempre("PlacaVM");
            f.siempre("AnioModeloVM");
        } else if (llamado(n, "Seguros")) {
            orden.paso(1, true);
            f.campos(kSeguros);
        } else if (llamado(n, "Remolques")) {
            orden.paso(2, true);
            cada(f, "Remolque", [&] { f.campos(kRemolque); });
        }
    });
}

void mercancia(Flujo &f, bool v3) {
    f.campos(kMercancia);
    if (v3) f.compartidos(kSanitaria);
    f.campos(kMercanciaPeso);
    if (v3) f.campos([] { return lista({"TipoMateria", "DescripcionMateria"}); });
    Orden orden;
    f.l.hijos([&](std::string_view n) {
        if (v3 && llamado(n, "DocumentacionAduanera")) {
            orden.paso(0, false);
            f.campos(kDocumentacionAduanera);
        } else if (!v3 && llamado(n, "Pedimentos")) {
            orden.paso(0, false);
            f.siempre("Pedimento");
        } else if (llamado(n, "GuiasIdentificacion")) {
            orden.paso(1, false);
            f.campos(kGuia);
        } else if (llamado(n, "CantidadTransporta")) {
            orden.paso(2, false);
            f.campos(kCantidadTransporta);
        } else if (llamado(n, "DetalleMercancia")) {
            orden.paso(3, true);
            f.campos(kDetalleMercancia);
        }
    });
}

void mercancias(Flujo &f, int version) {
    const bool v3 = version >= 30;
    f.campos([] { return lista({obligado("PesoBrutoTotal"), obligado("UnidadPeso"), "PesoNetoTotal"}); });
    f.siempre("NumTotalMercancias");
    f.campo("CargoPorTasacion");
    if (v3) f.campo("LogisticaInversaRecoleccionDevolucion");
    Orden orden;
    f.l.hijos([&](std::string_view n) {
        if (llamado(n, "Mercancia")) {
            orden.paso(0, false);
            mercancia(f, v3);
        } else if (llamado(n, "Autotransporte")) {
            orden.paso(1, true);
            autotransporte(f, v3);
        } else if (llamado(n, "TransporteMaritimo")) {
            orden.paso(2, false);
            maritimo(f, version);
        } else if (llamado(n, "TransporteAereo")) {
            orden.paso(3, false);
            f.campos(kAereo);
        } else if (llamado(n, "TransporteFerroviario")) {
            orden.paso(4, false);
            ferroviario(f);
        }
    });
}

void cartaPorte(Flujo &f, int version) {
    const bool v3 = version >= 30;
    f.siempre("Version");
    if (v3) f.siempre("IdCCP");
    f.siempre("TranspInternac");
    if (version == 30) f.campo("RegimenAduanero");
    f.campo("EntradaSalidaMerc");
    f.campo("PaisOrigenDestino");
    f.campo("ViaEntradaSalida");
    f.campo("TotalDistRec");
    if (v3) {
        f.campo("RegistroISTMO");
        f.campo("UbicacionPoloOrigen");
        f.campo("UbicacionPoloDestino");
    }
    Orden orden;
    bool conMercancias = false;
    f.l.hijos([&](std::string_view n) {
        if (llamado(n, "RegimenesAduaneros")) {
            if (version != 31) return;
            orden.paso(0, false);
            cada(f, "RegimenAduaneroCCP", [&] { f.siempre("RegimenAduanero"); });
        } else if (llamado(n, "Ubicaciones")) {
            orden.paso(1, true);
            f.l.hijos([&](std::string_view) {
                f.campos(kUbicacion);
                Orden domicilio;
                cada(f, "Domicilio", [&] {
                    domicilio.paso(0, true);
                    f.compartidos(kDomicilio);
                });
            });
        } else if (llamado(n, "Mercancias")) {
            orden.paso(2, true);
            conMercancias = true;
            mercancias(f, version);
        } else if (llamado(n, "FiguraTransporte")) {
            orden.paso(3, true);
            cada(f, "TiposFigura", [&] {
                if (v3)
                    f.campos(kFigura3);
                else
                    f.campos(kFigura20);
                Orden partes;
                f.l.hijos([&](std::string_view p) {
                    if (llamado(p, "PartesTransporte")) {
                        partes.paso(0, false);
                        f.siempre("ParteTransporte");
                    } else if (llamado(p, "Domicilio")) {
                        partes.paso(1, true);
                        f.compartidos(kDomicilio);
                    }
                });
            });
        }
    });
}

// ---------------------------------------------------------------- CFDI 4.0

constexpr const char *kIedu = "http://www.sat.gob.mx/iedu";

// The namespace of the element at hand, or null when nothing declares it.
const char *espacioDelElemento(Flujo &f, std::string &uri) {
    return f.l.espacio(uri) ? uri.c_str() : nullptr;
}

void complementoConcepto(Flujo &f) {
    std::string uri;
    f.l.hijos([&](std::string_view local) {
        const bool esIedu = espacioDelElemento(f, uri)
                                ? uri == kIedu && llamado(local, "instEducativas")
                                : f.l.nombre().find("iedu:instEducativas") != std::string_view::npos;
        // Any other concept complement is the SAT's transformation's to write.
        if (!esIedu) throw FueraDeOrden{};
        f.campos([] { return lista({obligado("version"),
                      obligado("nombreAlumno"),
                      obligado("CURP"),
                      obligado("nivelEducativo"),
                      obligado("autRVOE"),
                      "rfcPago"}); });
    });
}

void lineasDeImpuesto(Flujo &f, std::string_view nombre) {
    if (nombre == "Retencion")
        cada(f, nombre, [&] { f.campos(kRetencionConcepto); });
    else
        cada(f, nombre, [&] { f.campos(kTrasladoConcepto); });
}

void concepto(Flujo &f) {
    f.campos([] { return lista({obligado("ClaveProdServ"), "NoIdentificacion", obligado("Cantidad"), obligado("ClaveUnidad"),
              "Unidad", obligado("Descripcion"), obligado("ValorUnitario"), obligado("Importe"), "Descuento",
              obligado("ObjetoImp")}); });
    Orden orden;
    f.l.hijos([&](std::string_view n) {
        if (llamado(n, "Impuestos")) {
            orden.paso(0, true);
            Orden listas;
            f.l.hijos([&](std::string_view lista) {
                if (llamado(lista, "Traslados")) {
                    listas.paso(0, true);
                    lineasDeImpuesto(f, "Traslado");
                } else if (llamado(lista, "Retenciones")) {
                    listas.paso(1, true);
                    lineasDeImpuesto(f, "Retencion");
                }
            });
        } else if (llamado(n, "ACuentaTerceros")) {
            orden.paso(1, true);
            f.campos([] { return lista({obligado("RfcACuentaTerceros"), obligado("NombreACuentaTerceros"),
                      obligado("RegimenFiscalACuentaTerceros"), obligado("DomicilioFiscalACuentaTerceros")}); });
        } else if (llamado(n, "InformacionAduanera")) {
            orden.paso(2, false);
            f.siempre("NumeroPedimento");
        } else if (llamado(n, "CuentaPredial")) {
            orden.paso(3, false);
            f.siempre("Numero");
        } else if (llamado(n, "ComplementoConcepto")) {
            orden.paso(4, false);
            complementoConcepto(f);
        } else if (llamado(n, "Parte")) {
            orden.paso(5, false);
            f.campos(kParte);
            cada(f, "InformacionAduanera", [&] { f.siempre("NumeroPedimento"); });
        }
    });
}

// The document's taxes: the withholdings and their total, then the
// transfers and theirs (the totals are attributes of the element that holds
// both lists).
void impuestos(Flujo &f) {
    const Lector::Atributo *a = f.l.atributo("TotalImpuestosRetenidos");
    const Lector::Atributo *b = f.l.atributo("TotalImpuestosTrasladados");
    Lector::Atributo retenidos, trasladados;
    if (a) retenidos = *a;
    if (b) trasladados = *b;
    bool retenidosEscritos = false;
    Orden orden;
    f.l.hijos([&](std::string_view n) {
        if (llamado(n, "Retenciones")) {
            orden.paso(0, true);
            cada(f, "Retencion", [&] { f.campos([] { return lista({obligado("Impuesto"), obligado("Importe")}); }); });
        } else if (llamado(n, "Traslados")) {
            orden.paso(1, true);
            f.escribir(a ? &retenidos : nullptr);
            retenidosEscritos = true;
            lineasDeImpuesto(f, "Traslado");
        }
    });
    if (!retenidosEscritos) f.escribir(a ? &retenidos : nullptr);
    f.escribir(b ? &trasladados : nullptr);
}

void complemento(Flujo &f) {
    std::string uri, nombre;
    f.l.hijos([&](std::string_view) {
        const char *espacio = espacioDelElemento(f, uri);
        nombre.assign(f.l.nombre());
        const Reconocido r = reconocer(espacio, nombre.c_str(), cfdi40);
        if (r.cuantos == 0) {
            // A complement without a sequence here: the tree's builder hands
            // the document to the SAT's transformation.
            if (!esTimbre(espacio, nombre.c_str())) throw FueraDeOrden{};
            return;
        }
        if (r.cartaPorte) return cartaPorte(f, r.cartaPorte);
        // Any other complement from a tree of its own element.
        const char *desde = f.l.inicioElemento();
        f.l.saltar();
        const size_t largo = static_cast<size_t>(f.l.posicion() - desde);
        pugi::xml_document arbol;
        const pugi::xml_parse_result leido = arbol.load_buffer(desde, largo, pugi::parse_default & ~pugi::parse_eol);
        if (!leido)
            throw ECFDError(QStringLiteral("El XML del comprobante no es válido: ") +
                            QString::fromUtf8(leido.description()));
        complementoDeArbol(f.c, arbol.document_element(), espacio, cfdi40);
    });
}

void comprobante(Flujo &f) {
    f.campos([] { return lista({obligado("Version"), "Serie", "Folio", obligado("Fecha"), "FormaPago", obligado("NoCertificado"),
              "CondicionesDePago", obligado("SubTotal"), "Descuento", obligado("Moneda"), "TipoCambio", obligado("Total"),
              obligado("TipoDeComprobante"), obligado("Exportacion"), "MetodoPago", obligado("LugarExpedicion"),
              "Confirmacion"}); });
    Orden orden;
    f.l.hijos([&](std::string_view n) {
        if (llamado(n, "InformacionGlobal")) {
            orden.paso(0, true);
            f.campos([] { return lista({obligado("Periodicidad"), obligado("Meses")}); });
            // The invoice window writes the year also as "Anio".
            const Lector::Atributo *anio = f.l.atributo("Anio");
            if (!anio) anio = f.l.atributo("A\xC3\xB1o");
            anio ? f.escribir(*anio) : f.c.valor({});
        } else if (llamado(n, "CfdiRelacionados")) {
            orden.paso(1, false);
            f.siempre("TipoRelacion");
            cada(f, "CfdiRelacionado", [&] { f.siempre("UUID"); });
        } else if (llamado(n, "Emisor")) {
            orden.paso(2, true);
            f.campos([] { return lista({obligado("Rfc"), obligado("Nombre"), obligado("RegimenFiscal"), "FacAtrAdquirente"}); });
        } else if (llamado(n, "Receptor")) {
            orden.paso(3, true);
            f.campos([] { return lista({obligado("Rfc"), obligado("Nombre"), obligado("DomicilioFiscalReceptor"), "ResidenciaFiscal",
                      "NumRegIdTrib", obligado("RegimenFiscalReceptor"), obligado("UsoCFDI")}); });
        } else if (llamado(n, "Conceptos")) {
            orden.paso(4, true);
            cada(f, "Concepto", [&] { concepto(f); });
        } else if (llamado(n, "Impuestos")) {
            orden.paso(5, true);
            impuestos(f);
        } else if (llamado(n, "Complemento")) {
            orden.paso(6, false);
            complemento(f);
        }
    });
}

}  // namespace flujo

bool cadena40EnFlujo(const QByteArray &xml, QByteArray &cadena, Destino *destino) {
    Lector l(xml.constData(), static_cast<size_t>(xml.size()));
    try {
        if (!l.prologo()) return false;
        static const AlLeer nadie;
        Cadena c = destino ? Cadena(nadie, *destino) : Cadena(nadie, xml.size() + 16);
        flujo::Flujo f(l, c);
        try {
            flujo::comprobante(f);
            l.epilogo();
        } catch (const flujo::FueraDeOrden &) {
            l.terminar();
            return false;
        } catch (const ECFDError &) {
            // A value that is not what it must be: unless the text is no XML at all.
            l.terminar();
            throw;
        }
        cadena = c.terminar(true);
        return true;
    } catch (const ErrorXml &e) {
        throw ECFDError(
            QStringLiteral("El XML del comprobante no es válido: %1 (línea %2).").arg(e.motivo).arg(e.linea));
    }
}

}  // namespace qv::cfdi::cadena
