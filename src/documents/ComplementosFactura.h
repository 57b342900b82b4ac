#pragma once

#include "data/Tfunc.h"
#include "platform/money/Currency.h"
#include "platform/money/Rate.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// The complements an electronic invoice stores beside its header, described
// without widgets: the notaries' (the operation, its properties, the sellers
// and the buyers), the foreign trade's (its header and its goods with their
// specific descriptions) and the carta porte's (its header and its
// locations, goods, motor transport and figures).  The invoice's save writes
// them inside its own unit of work, once every other record is written.
namespace qv::documents {

struct NotariosFactura {
    int idNotario = 0, numInstrumento = 0;
    QDateTime fechaFirma;
    Currency montoOperacion, subtotal, iva;
    // A side held in conjugal partnership lists its persons; otherwise the
    // one person typed holds 100 %.
    bool coproSocConyugalE = false, coproSocConyugalA = false;
    struct Inmueble {
        QString tipoInmueble, calle, numExterior, numInterior, colonia, localidad, referencia, municipio;
        int idEntidadSAT = 0;
        QString pais, codigoPostal;
    };
    std::vector<Inmueble> inmuebles;
    struct Persona {
        QString nombre, apPaterno, apMaterno, rfc, curp;
        Currency porcentaje;
    };
    std::vector<Persona> enajenantes, adquirientes;
};

// An address as the foreign-trade complement states it: the street, the
// state and country in the SAT's keys, the postal code.
struct DomicilioComercioExterior {
    QString calle, estado, pais, codigoPostal;
    bool operator==(const DomicilioComercioExterior &) const = default;
};

struct ComercioExteriorFactura {
    QString version;  // the CFDI's: 1.1 on 3.3, 2.0 on 4.0
    int idMotivoTraslado = 0, idTipoOperacion = 0, idClavePedimento = 0;
    QString numCertificado, numExportador;
    int idIncoterm = 0;
    QString observaciones;
    qv::Rate tipoCambioUSD;
    Currency totalUSD;
    int idEmisor = 0, idReceptor = 0, idDestinatario = 0;
    // What the CFDI states of the parties, as typed on the tab or taken
    // from the addressee's record: the saved invoice's document is built
    // again from these.
    DomicilioComercioExterior domicilioEmisor, domicilioReceptor, domicilioDestinatario;
    QString nomDestinatario, numRegIdTrib;
    // The receiver's tax id abroad, stated when its RFC is the generic
    // foreign one (blank otherwise).
    QString numRegIdTribReceptor;
    struct Descripcion {
        QString marca, modelo, subModelo, numeroSerie;
    };
    // A goods line keeps its first description in its own columns and every
    // one, the first included, in order beside it.
    struct Mercancia {
        QString noIdentificacion, fraccionArancelaria, descripcion;
        Currency cantidadAduana;
        int idUnidadAduana = 0;
        Currency valorUnitarioAduana, valorDolares;
        std::vector<Descripcion> descripciones;
    };
    std::vector<Mercancia> mercancias;
};

struct CartaPorteFactura {
    QString version;  // 3.1 on CFDI 4.0 (with its IdCCP), 2.0 on 3.3
    bool transpInternac = false;
    QString entSalMerc;
    int idPaisOrigDest = 0, idCveTransporte = 0;
    Currency totalDistRec, pesoBrutoTotal;
    int idUnidadPeso = 0, numTotalMerc = 0;
    // The rows as captured; their invoice and header ids are the save's, and
    // the location numbers shown are taken again when the rows are stored.
    std::vector<Tfunc::CartaPorteUbicacion> ubicaciones;
    std::vector<Tfunc::CartaPorteMercancia> mercancias;
    std::vector<Tfunc::CartaPorteAutotransporte> autotransportes;
    std::vector<Tfunc::CartaPorteFigura> figuras;
};

struct ComplementosFactura {
    std::optional<NotariosFactura> notarios;
    std::optional<ComercioExteriorFactura> comercioExterior;
    std::optional<CartaPorteFactura> cartaPorte;
    // Why the capture could not describe a complement: the save refuses
    // with it, writing nothing.
    QString error;
};

// What the complements' records were stored under.
struct ComplementosGuardados {
    int idFacturaNotario = 0, idFacturaComExt = 0, idFacturaCartaPorte = 0;
    // The carta porte's location ids as stored, in the order captured.
    QStringList idsUbicacion;
    // The refusal was a complement's record (not a description's).
    bool errorRegistro = false;
};

// Writes the complements of invoice `idFactura` inside the caller's unit of
// work; false, with the refused record's text added to `mensaje`, when any
// is refused.
bool registraComplementosFactura(int idFactura, const ComplementosFactura &c, ComplementosGuardados &g,
                                 QString &mensaje);

}  // namespace qv::documents
