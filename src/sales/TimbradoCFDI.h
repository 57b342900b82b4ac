#pragma once

// The road of one CFDI from a filled document engine to a sealed, stamped
// and stored document, shared by the windows that issue them (invoice, note,
// payment receipt): first seal, complements each sealed again, the unstamped
// file, the provider's stamp ("Facturación Moderna" through ClientePAC, or
// the external program of "FEL"), the stamped file, the XML kept in the
// database through the caller's store and the stamp read back.  It knows no
// window: the caller fills Opciones and the stores, runs the steps in order
// and reads the results.
//
// A stamp answer is kept before anything else is done with it: the decoded
// document goes to AlmacenarXML and its UUID to AlmacenarUUID before the
// stamped file is written or the engine reloaded, so a crash after the
// provider answered loses no UUID.

#include <QString>
#include <functional>

class TCFD;
namespace qv::db {
class Connection;
class StoredProc;
}  // namespace qv::db

class TimbradoCFDI {
public:
    struct Opciones {
        QString version;  // "3.3" or "4.0"
        // Seal: done only when sellar is set (a key was opened this run).
        QString rutaCertificado, rutaLlave, claveLlave;
        bool sellar = true;
        QString rutaSalida;    // output folder (no closing "/")
        QString rutaPrograma;  // the program's folder (with its closing "/")
        QString nomPAC;        // "FEL" when empty
        QString rfcEmpresa, userIDPAC, userPassPAC, urlTimbrado, urlTimbradoResp;
        // Base name: issuer RFC, " - ", serieFolio (else serieFolio alone).
        QString serieFolio;
        bool nombreConRFC = true;
        // The unstamped file: base name followed by this text.
        QString sufijoSinTimbrar = QStringLiteral("_.xml");
        // "__Timbrado" joins the base name before the provider is called.
        bool timbradoEnNombre = true;
        // A fault at the first address is tried once more at urlTimbradoResp,
        // unless the user is a test user and pruebasSinSegundoIntento is set.
        bool segundaDireccion = true;
        bool usuarioPruebas = false, pruebasSinSegundoIntento = false;
        // The unstamped file is the comprobante's text after the fixes below
        // (with the XML declaration); otherwise the engine's own file.
        bool textoCorregido = true;
        // Global-invoice year whose "Anio" attribute leaves the text (0: none).
        int anioGlobal = 0;
        // The external stamping program of "FEL": empty takes the setting
        // "programa_fel", whose default is the provider's program under the
        // program's folder; the fixed waits around it, in milliseconds.
        QString programaFEL;
        int esperaFEL = 5000;
    };

    // The invoice's options for its CFDI version (file names, second address).
    static Opciones ParaFactura(const QString &version, bool nomArchivoRFC);
    // The command of the external stamping program of "FEL".
    static QString ProgramaFEL(const QString &rutaPrograma);

    explicit TimbradoCFDI(Opciones opciones);

    // An AlmacenarXML through a procedure that takes the document's id (under
    // `parametroId`), pNomArchivoXML and pXML: false on a refusal or a
    // database error.
    static std::function<bool(const QString &, const QString &)>
    AlmacenPorProcedimiento(qv::db::StoredProc &sp, const QString &parametroId, int id);
    // A UnidadDeTrabajo of one transaction of the connection.
    static std::function<void(const std::function<void()> &)> UnaTransaccion(qv::db::Connection &c);

    // Stores the document text under the base name; false when not stored.
    std::function<bool(const QString &nomArchivo, const QString &xml)> AlmacenarXML;
    // Stores the folio fiscal on the document's record (result not examined).
    std::function<void(const QString &uuid)> AlmacenarUUID;
    // Runs the stores of a stamp answer (XML and UUID) as one unit of work,
    // when given.
    std::function<void(const std::function<void()> &pasos)> UnidadDeTrabajo;
    // Shows a message (a seal failure after a complement: the road goes on).
    std::function<void(const QString &texto)> Aviso;
    // Shows each request and answer exchanged with the provider.
    std::function<void(const QString &peticion, const QString &respuesta)> Intercambio;

    // 1. First seal; false (MensajeError) when the seal fails.
    bool SellarPrimero(TCFD &cfd);
    // 2. Adds a complement through the given step and seals again; a failure
    //    is shown through Aviso and the road goes on.
    void AgregarComplemento(TCFD &cfd, const std::function<void(TCFD &)> &agrega);
    // 3. Names the files and writes the unstamped one; false when it cannot
    //    be written.
    bool EscribirSinTimbrar(TCFD &cfd);
    // 4. Stamps through the provider and stores the result; false when the
    //    document was not stamped (the provider's fault, a time-out, an answer
    //    that cannot be read, a missing program), with MensajeError and
    //    ResumenFalla.  The XML that cannot be stored sets ErrorAlmacenar and
    //    still answers true; so does a stamped file that cannot be written
    //    (MensajeError says why).
    bool Timbrar(TCFD &cfd);
    // 5. Reads the stamp the engine holds (nothing when there is none).
    void LeerTimbre(TCFD &cfd);

    // The whole road in stamping (timbrar) or preview mode, with the
    // complements added by one step (may be empty).
    bool Ejecutar(TCFD &cfd, bool timbrar, const std::function<void(TCFD &)> &complementos = {});

    const Opciones &opciones() const { return o_; }

    QString CadenaOriginal;
    QString NomArchivo, ArchivoXMLSinTimbrar, ArchivoXMLTimbrado;
    QString UUID, FechaTimbrado, SelloCFD, NoCertificadoSAT, SelloSAT;
    QString DocumentoBase64, Peticion, Respuesta;
    // Failure texts: sentences for the window's message, the " Respuesta
    // SOAP: " summary of a provider fault.
    QString MensajeError, ResumenFalla;
    bool Timbrado = false;        // the engine holds the provider's stamped document
    bool ErrorAlmacenar = false;  // the stamped document could not be stored

private:
    bool sellar(TCFD &cfd, bool primero, QString &resultado);
    bool timbrarFacturacionModerna(TCFD &cfd);
    bool timbrarFEL(TCFD &cfd);
    bool almacenar(const QString &xml);
    Opciones o_;
    QString uuidAlmacenado_;
};
