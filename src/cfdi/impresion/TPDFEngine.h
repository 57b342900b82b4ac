#pragma once

#include "cfdi/TVersionCFD.h"
#include "cfdi/impresion/TPDFEngineDatos.h"
#include "cfdi/impresion/TPDFEngineDatosBD.h"
#include "platform/report/DataConnection.h"
#include "platform/report/Report.h"
#include "platform/xml/TXMLDocument.h"

#include <QDateTime>
#include <QString>
#include <memory>

class TCFD;

// Values the printing windows pass to GenerarPDF besides the document: where
// the output goes, and the record values of a document not saved yet (the
// "preview values"; a saved document reads them from its stored rows).
struct TArgumentosPDF {
    QString ArchivoPDF;      // PDF file written with Destino File
    QString ArchivoRave;     // template name or path (".rav" added when it has no extension)
    QString ArchivoImagen1;  // picture of "Bitmap1" (the company's logo)
    qv::report::Destination Destino = qv::report::Destination::File;
    QString ArchivoImagen2;  // picture of "Bitmap2"
    int IDDocumento = 0;     // id of the saved invoice/receipt (a note's id for a note); 0 or less: not saved
    int Copias = 1;
    QString OrdenCompra, NumRequisicion, NumProveedor, NumPredial, Ubicacion, Observaciones, TelCliente, EmailCliente;
    QDateTime Fecha;
    bool OcultarCliente = false;
    QString NomUsoCFDI, NomFormaPago, NomMetodoPago;
    QString ReceptorCalle, ReceptorNoExterior, ReceptorNoInterior, ReceptorColonia, ReceptorLocalidad,
        ReceptorMunicipio, ReceptorEstado, ReceptorCodigoPostal, ReceptorPais;
    QString NomRegimen;
    QString EmisorCalle, EmisorNoExterior, EmisorNoInterior, EmisorColonia, EmisorLocalidad, EmisorMunicipio,
        EmisorEstado, EmisorCodigoPostal, EmisorPais;
    QString ClaveProdServ, ClaveUnidad, NomUnidad;
    QString FolioSustituido;
    QString NomRegimenCte, NomExportacion, NomTipoComprobante;
};

// The waybill's own values (sender, recipient, route, weights, charges...),
// given by the waybill window when the invoice is printed from its screen.
struct TArgumentosGuia : TArgumentosPDF {
    QString Origen, RFCRemitente, NomRemitente, DomRemitente, CalleRemitente, NumExtRemitente, NumIntRemitente,
        ColRemitente, LocalidadRemitente, EstadoRemitente, CPRemitente, TelRem;
    QString SeRecogeEn, Fraccion, Clase;
    QString NomDestino;  // parameter "Destino": the place of destination
    QString RFCDestinatario, NomDestinatario, DomDestinatario, CalleDestinatario, NumExtDestinatario,
        NumIntDestinatario, ColDestinatario, LocalidadDestinatario, EstadoDestinatario, CPDestinatario, TelDest;
    QString SeEntregaEn, Peso, PesoEst, ValorDeclarado, CuotaTon, Volumen, Km;
    QString TipoCobro, Permisionario, Camion, Chofer;
    // Charges, as amounts.
    double Flete = 0, Seguro = 0, Recoleccion = 0, Entrega = 0, ManCarga = 0, ManDescarga = 0, Autopistas = 0,
           Libramientos = 0, Transbordadores = 0, Otros = 0;
    QString CondujoDe, CondujoA, ConduciraDe, ConduciraA, Remisiones;
};

// The PDF engine: turns one CFDI (or one pre-invoice) into its printed
// representation through a report template.  It holds a private copy of the
// document being printed, the data connections the templates read (concept
// lines, payments, notaries, carta porte) and a small public state that the
// printing window fills.  A printing window creates one when PDFEngine is
// empty and frees it when it closes.  User-interface thread only.
class TPDFEngine {
public:
    // Reads the company-kind flags from the login state (FormCreate).
    TPDFEngine();
    virtual ~TPDFEngine();
    TPDFEngine(const TPDFEngine &) = delete;
    TPDFEngine &operator=(const TPDFEngine &) = delete;

    // --- state
    QString VersionCFDI;  // "3.3" or "4.0": the version of the window that created the engine
    bool EsRuzuvazivi = false;
    bool EsFletera = false;
    bool EsPrefactura = false;
    bool DetalleGuia = false;
    int IDFactura = 0;
    int IDFacturaDetalle = 0;
    QString PrecioUnitarioFila;  // exact decimal text
    qint64 ImporteFila = 0;      // ten-thousandths
    QString ClaveProdServ, ClaveUnidad, NomUnidad;

    // The copy of the document being printed and its root element (nullptr
    // before the first print).
    qv::xml::TXMLDocument XMLDocCopy;
    qv::xml::TXMLNode *Comprobante = nullptr;

    // The report run by the print operations.
    qv::report::Report RvReport;

    // --- connections (registered in RvReport by these names)
    qv::report::CustomConnection RvDatasetConn, cxnComplPagos, cxnFacNotarios, cxnInmuebles, cxnEnajenantes,
        cxnAdquirientes, cxnFacCartaPorte, cxnFacCPAutotransporte, cxnFacCPUbi, cxnFacCPFigTrans, cxnFacCPMerc,
        cxnPagosD, cxnPrefacturaDet;
    // A window's own connection served under a name in place of the
    // engine's namesake (nullptr gives the name back to the engine).
    void ConectarDatos(const QString &nombre, qv::report::DataConnection *conexion);

    // The stored records the print operations read: the company database
    // when one is open at creation, else nothing.  Another source (not owned)
    // replaces it; nullptr gives back the default.
    void setDatos(TPDFEngineDatos *datos) { datos_ = datos ? datos : porDefecto_; }
    TPDFEngineDatos &Datos() const { return *datos_; }

    // Host of the SAT's verification pages (a setting; the paths are fixed).
    QString HostVerificacion = QStringLiteral("https://verificacfdi.facturaelectronica.sat.gob.mx");

    // Sets a template parameter, the value's XML entities ("&amp;"...) written
    // as their characters.
    void AsignaParametro(const QString &nombre, const QString &valor);

    // The value of one column of the current concept row.
    QString ValorConcepto(const QString &nombre, int fila);
    // The attribute of the related document at the row of the payments complement.
    QString ValorDoctoRelacionado(const QString &nombre, int fila);

    // Connection events (open / columns / row).
    int RvDatasetConnOpen();
    QList<qv::report::Column> RvDatasetConnGetCols();
    QStringList RvDatasetConnGetRow(int fila);
    int cxnComplPagosOpen();
    QList<qv::report::Column> cxnComplPagosGetCols();
    QStringList cxnComplPagosGetRow(int fila);
    int cxnInmueblesOpen();
    int cxnEnajenantesOpen();
    int cxnAdquirientesOpen();
    static QList<qv::report::Column> cxnFacNotariosGetCols();
    static QList<qv::report::Column> cxnInmueblesGetCols();
    static QList<qv::report::Column> cxnEnajenantesGetCols();
    static QList<qv::report::Column> cxnAdquirientesGetCols();

    // --- print operations.  They show no message: a missing template, a
    // document that does not parse or an output that cannot be written raise
    // qv::report::ReportError (Spanish), and no file is written.

    // The printed representation of a CFDI (invoice, note, payment receipt).
    void GenerarPDF(TCFD &CFD, const TArgumentosPDF &argumentos);
    // The printed representation of a freight waybill.
    void GenerarPDFGuia(TCFD &CFD, const TArgumentosGuia &argumentos);
    // A pre-invoice: no document, no parameters; the template reads the
    // window's connection "cxnPrefacturaDet".
    void ImprimirPrefactura(const QString &archivo, const QString &plantilla, qv::report::Destination destino,
                            int copias);

    // The parameters of the last print (for the windows that show some of
    // them, and for tests).
    const QHash<QString, QString> &Parametros() const { return RvReport.parameters(); }

protected:
    // Steps shared by the print operations.
    void CargarCopia(TCFD &CFD);
    void AbrirPlantilla(const QString &archivoRave);
    void ColocarImagenes(const QString &imagen1, const QString &imagen2);
    int Copias(int copiasArgumento, bool primeroEmpresa, bool &intercalar) const;
    void Ejecutar(qv::report::Destination destino, const QString &archivo, int copias, bool intercalar);
    QString PorVersion(const QString &minusculas, const QString &mayusculas) const;
    QString PorVersion(qv::xml::TXMLNode *n, const QString &minusculas, const QString &mayusculas) const;
    bool EsEgreso() const;
    void ParametrosImpuestos(int idFactura, int idNota, bool conPorcIVA);
    void ParametrosTimbre(TCFD &CFD);
    // The freight record's parameters of a stored document (its observations
    // into `observaciones` when given).
    void ParametrosFlete(int idFactura, QString *observaciones = nullptr);
    QString TotalConLetra(const QString &total, const QString &moneda, bool quitarPesosConBlanco) const;
    QString LeyendaDOF() const;
    void CargarConcepto(int fila);

    TVersionCFD version_ = cfdi40;
    QString relacionados_;

private:
    void registrarConexiones();
    QStringList filaDocumento(int fila);
    QStringList filaGasolinera(int fila);
    QStringList filaGuia(int fila);
    void parametrosComprobante();
    void parametrosRegistros(const TArgumentosPDF &a, int idDocumento, int idNota, QString &estado);
    void parametrosComplementos(TCFD &CFD, const TArgumentosPDF &a, int idDocumento, bool timbrado,
                                const QString &fechaTimbrado);

    TPDFEngineDatos sinDatos_;
    TPDFEngineDatosBD baseDatos_;
    TPDFEngineDatos *porDefecto_ = &sinDatos_;
    TPDFEngineDatos *datos_ = &sinDatos_;
    QHash<QString, qv::report::DataConnection *> propias_;
};

// The engine of the window printing now (nullptr when none).
extern TPDFEngine *PDFEngine;
