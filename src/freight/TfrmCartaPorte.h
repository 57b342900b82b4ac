#pragma once

#include "freight/CalculoGuia.h"
#include "platform/money/Currency.h"
#include "platform/ui/Lista.h"

#include <QDateTime>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

namespace Ui {
class TfrmCartaPorte;
}
class QComboBox;
namespace qv::db {
class Query;
}

// "CARTA PORTE": the paper waybill of a freight carrier, no CFDI.  It is
// stored as a customer remission of the company's "Remision" folio with its
// freight record, packages and one line per charge (GuardadoCartaPorte), its
// charges priced by CalculoGuia, and printed through the folio's template.
// Nothing is posted.
class TfrmCartaPorte : public QWidget {
public:
    explicit TfrmCartaPorte(QWidget *parent = nullptr);
    ~TfrmCartaPorte() override;

    std::unique_ptr<Ui::TfrmCartaPorte> ui;

    // The program's folder (with its closing slash), where a relative
    // documents folder of the folio lies; the clock of a new document; what
    // shows a written PDF (the system's viewer).  Tests replace them.
    static std::function<QString()> CarpetaPrograma;
    static std::function<QDateTime()> Ahora;
    static std::function<void(const QString &)> MuestraPdf;

    // The company's freight switches ([empresas transportes]).
    struct Configuracion {
        bool origen = false, remitente = false, recogeren = false, destino = false, destinatario = false,
             entregaen = false, tipocobro = false;
        bool modificaflete = false, modificaseguro = false, modificarecoleccion = false, modificaentrega = false,
             modificamaniobras = false;
    };

    const QString NomComprobante = QStringLiteral("Remision");
    int IDMonedaPesos = 0;
    QString TipoMoneda = QStringLiteral("Pesos");
    QString Serie;
    qint64 FolioInicial = 0, FolioFinal = 0;
    QString NomArchivoRave, RutaDocumentos;
    Configuracion ConfigTransportes;

    int IDRemision = 0, IDTransporte = 0;
    qint64 NumRemision = 0;
    qint64 NumPropuesto = 0;  // the number the window proposed for a new document
    // The chosen ids; a route city typed that is none of the list is -1.
    int IDOrigen = 0, IDDestino = 0, IDRemitente = 0, IDDestinatario = 0, IDRecoleccion = 0, IDEntrega = 0,
        IDTipoCobro = 0;
    QString NomTipoCobro, NomTipoCobroFijo;
    int IDClientePaga = 0;
    QString RFCClientePaga, TipoPago;
    qv::Currency CuotaConvenida, ValorDeclarado;
    // The charges as captured (Flete before the discount) and the totals
    // CalculoGuia gave for them.
    qv::freight::CargosGuia Cargos;
    qv::Currency Descuento, PorcentajeIVAAnual;
    qv::freight::TotalesGuia Totales;
    int IDCuentaIVA = 0, IDCtaIVAPorCobrar = 0;
    QString MensajeErrores;

    // Hidden lists beside the visible combo boxes.
    qv::ui::Lista cbxIDOrigen, cbxCveOrigen, cbxIDDestino, cbxCveDestino;
    qv::ui::Lista cbxIDRem, cbxNumRem, cbxRFCRem, cbxIDCtaRem, cbxIDDest, cbxNumDest, cbxRFCDest, cbxIDCtaDest;
    qv::ui::Lista cbxIDRecoleccion, cbxIDEntrega, cbxIDTipoCobro;

    // Set-up, numbering and display.
    void CargarFolios();
    void Limpiar();
    bool FolioEnRango() const;
    void BuscarCartaPorte(bool desdeSerie);
    void MostrarCartaPorte(int idRemision);
    // Route, parties and charges.
    void cbxTipoCobroChange();
    bool DeterminarCliente();
    void LeerImportes();
    void Calcular();
    void btnCalcularClick();
    // Checks, save, print, preview.
    bool Validar(QWidget *&foco);
    void btnGuardarClick();
    void btnImprimirClick();
    void btnVistaPreviaClick();
    void btnLimpiarClick();

protected:
    void showEvent(QShowEvent *event) override;

    // The package grid: two heading rows, then number, packaging,
    // description, weight, volume and estimated weight.
    static constexpr int FilasFijasBultos = 2, ColumnasBultos = 6;

private:
    // A column of the current row, empty or 0 when null or missing.
    static QString TextoDe(const qv::db::Query &q, const char *campo);
    static int EnteroDe(const qv::db::Query &q, const char *campo);
    static qv::Currency ImporteDe(const qv::db::Query &q, const char *campo);
    static bool Disponible(QWidget *w);
    void Conectar();
    void PreparaBultos();
    void FilaBultoNueva();
    void AvanzaBulto();
    void CiudadElegida(QComboBox *combo, const qv::ui::Lista &ids, const qv::ui::Lista &claves, int &id);
    void ParteElegida(bool remitente);
    void MuestraCargos();
    void MuestraImportes();
    // Prints the document `idRemision`, or the screen when it is 0; false
    // (with the reason shown) when no file was written.
    bool Imprime(int idRemision);
    bool mostrada_ = false;
    bool cerrando_ = false;
};

extern TfrmCartaPorte *frmCartaPorte;
