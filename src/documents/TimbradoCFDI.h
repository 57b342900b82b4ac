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
// The road never depends on a file the disk may have lost: the sealed
// document is stored in the database (AlmacenarSellado) before its unstamped
// file is written, the provider is sent that text, and a later stamp
// (TimbrarSellado) sends the stored copy, writing the file again from it
// when the file is missing, cut short or different.  A stamp answer is never
// lost: it is first recorded (XML, UUID and stamp data in one unit of work),
// then written to its file (a temporary name, then renamed); a file that
// cannot be written is written again from the record (RestituirArchivo).
// When the record fails the road keeps the stamp
// in SinRegistrar ("stamped, not recorded"): the caller holds it and its next
// action records it through Registrar(pendiente), never stamping again.  A
// saved document whose stamped file exists but whose UUID was never recorded
// is offered for recording by OfrecerRegistro.
//
// For a new CFDI window the whole road is: save the document (its own unit
// of work), fill Opciones and the stores, Ejecutar(cfd, true) (seal, stamp,
// file, record); keep SinRegistrar when it is not empty and call
// Registrar(SinRegistrar) on the next Guardar/Timbrar; on reopening call
// OfrecerRegistro with the stamped file's path when the UUID is blank.

#include <QDateTime>
#include <QString>
#include <functional>
#include <utility>

class TCFD;
namespace qv::db {
class Connection;
class StoredProc;
}  // namespace qv::db

namespace qv::documents {

class TimbradoCFDI {
public:
    // The stamp of a stamped CFDI text: the attributes of its TimbreFiscalDigital.
    struct Timbre {
        QString uuid, fecha, selloCFD, noCertificadoSAT, selloSAT;
    };
    // A stamp the provider gave that the database does not hold yet: the
    // stamped text, the name it is stored under, its file and the version.
    struct Pendiente {
        QString nomArchivo, xml, archivo, version;
        Timbre timbre;
        bool hay() const { return !xml.isEmpty(); }
    };
    // The steps of recording a stamp (tests make one of them fail).
    // (Sellado: the sealed copy stored before the unstamped file.)
    enum class PasoRegistro { XML, UUID, Timbre, Sellado };
    static std::function<bool(PasoRegistro)> FallaRegistro;
    // Tests make the write of a file fail as a full disk does ("No space left
    // on device") when this answers true for its path.
    static std::function<bool(const QString &archivo)> FallaEscritura;
    // The moment a saved document is stamped at, for the SAT's 72 hours from
    // its date (empty: this computer's clock; tests give it a fixed one).
    static std::function<QDateTime()> Reloj;
    // Writes a file of the road (a temporary name, then renamed); false with
    // the sentence of the failure added to `error`.
    static bool EscribirArchivo(const QString &archivo, const QByteArray &bytes, QString &error);
    // The stamped file of a recorded stamp, written again from the database's
    // XML when it is missing or differs; true when the file holds it.
    static bool RestituirArchivo(const QString &archivo, const QString &xml);

    // The stamp a CFDI text carries (empty fields when it holds none).
    static Timbre TimbreDe(const QString &xml);
    // The warning of a stamp whose data row could not be written: the
    // document's sentence ("La factura quedó timbrada"), its folio fiscal and why.
    static QString AvisoDatosTimbre(const QString &documento, const QString &uuid, const QString &porque);
    // What the clerk who met the fault is told of a document saved without
    // its stamp: which document, why, and where to stamp it ("La factura A350
    // quedó guardada sin timbrar: …; use "Timbrar" aquí o en la consulta para
    // timbrarla.").  `documento` names it with its series and number,
    // `femenino` agrees the words with it, `donde` is where to stamp it (the
    // window's and the consult's "Timbrar" when empty).  Every kind's
    // message comes from here, so none goes back to naming no document.
    static QString AvisoSinTimbrar(const QString &documento, bool femenino, const QString &porque,
                                   const QString &donde = QString());
    // True when the text holds a TimbreFiscalDigital with its UUID: such a
    // document is never sent to a provider again.
    static bool TieneTimbre(const QString &xml);
    // The stamped file of a saved document as a stamp to record (empty when
    // the file is missing or holds no stamp).
    static Pendiente TimbreEnArchivo(const QString &archivo, const QString &version);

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
        // The unstamped file: base name followed by this text (a preview
        // takes kSufijoVistaPrevia: it never overwrites the saved document's).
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
        int esperaFEL = EsperaFEL();
    };
    // The ending of a preview's sealed file, apart from the real document's.
    static inline const QString kSufijoVistaPrevia = QStringLiteral(" (Vista Previa).xml");
    // The wait around the external program, in milliseconds: the setting
    // "espera_fel" (default 5000).
    static int EsperaFEL();

    // The invoice's options for its CFDI version (file names, second address).
    static Opciones ParaFactura(const QString &version, bool nomArchivoRFC);
    // The command of the external stamping program of "FEL".
    static QString ProgramaFEL(const QString &rutaPrograma);

    explicit TimbradoCFDI(Opciones opciones);

    // An AlmacenarXML through a procedure that takes the document's id (under
    // `parametroId`), pNomArchivoXML and pXML: false on a refusal or a
    // database error.
    static std::function<bool(const QString &, const QString &)> AlmacenPorProcedimiento(qv::db::StoredProc &sp,
                                                                                         const QString &parametroId,
                                                                                         int id);
    // A UnidadDeTrabajo of one transaction of the connection.
    static std::function<void(const std::function<void()> &)> UnaTransaccion(qv::db::Connection &c);

    // Stores the document text under the base name; false when not stored.
    std::function<bool(const QString &nomArchivo, const QString &xml)> AlmacenarXML;
    // Stores the sealed text of the unstamped file before that file is
    // written (not for a preview); false when not stored: nothing is sent.
    std::function<bool(const QString &nomArchivo, const QString &xml)> AlmacenarSellado;
    // The sealed text the database keeps for the document (empty when none):
    // TimbrarSellado sends it and writes the unstamped file again from it.
    std::function<QString()> SelladoGuardado;
    // Stores the folio fiscal on the document's record; false when refused.
    std::function<bool(const QString &uuid)> AlmacenarUUID;
    // Stores the stamp data (date, seals, SAT certificate); false when refused.
    std::function<bool(const Timbre &timbre)> AlmacenarTimbre;
    // Runs the stores of a stamp answer (XML, UUID, stamp data) as one unit
    // of work, when given: an exception out of the steps undoes all of them.
    std::function<void(const std::function<void()> &pasos)> UnidadDeTrabajo;
    // The document's XML as the database keeps it (with the name it is kept
    // under): when it holds a TimbreFiscalDigital, Timbrar never sends the
    // document again and records that stamp instead.
    std::function<std::pair<QString, QString>()> XMLGuardado;
    // Shows a message (a seal failure after a complement: the road goes on).
    std::function<void(const QString &texto)> Aviso;
    // Shows each request and answer exchanged with the provider.
    std::function<void(const QString &peticion, const QString &respuesta)> Intercambio;

    // 1. First seal: its checks, the certificate and the original string
    //    (CadenaOriginal), built once from the document; false (MensajeError)
    //    when the seal fails.  Its signature waits for FirmarSello.
    bool SellarPrimero(TCFD &cfd);
    // 2. Adds a complement through the given step and seals again (the seal
    //    before it is never signed); a failure is shown through Aviso and the
    //    road goes on with the seal before it.
    void AgregarComplemento(TCFD &cfd, const std::function<void(TCFD &)> &agrega);
    // The signature of the last seal of steps 1 and 2, made once the
    //    document is complete (steps 3 and 4 make it first); false
    //    (MensajeError) when it fails.  Nothing when no seal waits.
    bool FirmarSello(TCFD &cfd);
    // 3. Names the files, stores the sealed text (AlmacenarSellado) and
    //    writes the unstamped file; false when a 4.0 document breaks a SAT
    //    validation rule (nothing signed, stored or written; MensajeError
    //    names each rule's key and field), when the seal cannot be signed, the
    //    text cannot be stored (nothing is sent; the file is written as the
    //    one copy, stamped from later or removed with a document the caller
    //    deletes), or the file cannot be written with no copy stored (a
    //    stored copy goes on: the provider is sent that text).
    bool EscribirSinTimbrar(TCFD &cfd);
    // 4. Stamps through the provider and stores the result; false when the
    //    document was not stamped (the provider's fault, a time-out, an answer
    //    that cannot be read, a missing program), with MensajeError and
    //    ResumenFalla.  A stamp that cannot be recorded sets ErrorAlmacenar,
    //    keeps it in SinRegistrar and still answers true; so does a stamped
    //    file that cannot be written (MensajeError says why).
    bool Timbrar(TCFD &cfd);
    // 5. Reads the stamp the engine holds (nothing when there is none).
    void LeerTimbre(TCFD &cfd);

    // What a saved document left in the output folder under the road's names
    // (issuer RFC and serieFolio of the options): its sealed unstamped file
    // (empty when missing, unless SelladoGuardado keeps its text for this
    // version: then its path, to be written again) and the stamp of its
    // stamped file (empty when none).
    struct Archivos {
        QString sinTimbrar;
        Pendiente timbrado;
    };
    Archivos ArchivosGuardados(const QString &rfcEmisor) const;
    // Stamps a saved document exactly as it was sealed (no rebuild, no seal,
    // no key password): the text SelladoGuardado keeps (the file written
    // again from it when missing, short or different), else the sealed file
    // (its copy stored first, AlmacenarSellado: nothing is sent the database
    // does not keep); then the steps 4 and 5.  False with MensajeError when there is neither,
    // when the SAT's 72 hours from its date are over (nothing is sent: no
    // provider stamps it), or the provider did not stamp it.
    bool TimbrarSellado(TCFD &cfd, const QString &archivoSellado);

    // Records a stamp kept from an earlier try (XML, UUID and stamp data in
    // one unit of work); true when recorded, else it stays in SinRegistrar
    // with MensajeError.  Nothing is sent to the provider.
    bool Registrar(const Pendiente &pendiente);
    // A saved document whose UUID is blank but whose stamped file exists:
    // asks the user ("Confirmación") and records the stamp on yes.  True when
    // recorded (UUID and the stamp fields are set).
    bool OfrecerRegistro(const QString &archivoTimbrado, const QString &documento);

    // The whole road in stamping (timbrar) or preview mode, with the
    // complements added by one step (may be empty).
    bool Ejecutar(TCFD &cfd, bool timbrar, const std::function<void(TCFD &)> &complementos = {});

    const Opciones &opciones() const { return o_; }

    // The original string of the last seal (steps 1 and 2), kept as the seal
    // made it (UTF-8) and turned into a text only when asked for.
    QString CadenaOriginal() const { return QString::fromUtf8(cadenaOriginal_); }
    const QByteArray &CadenaOriginalUtf8() const { return cadenaOriginal_; }
    QString NomArchivo, ArchivoXMLSinTimbrar, ArchivoXMLTimbrado;
    QString UUID, FechaTimbrado, SelloCFD, NoCertificadoSAT, SelloSAT;
    QString DocumentoBase64, Peticion, Respuesta;
    // Failure texts: sentences for the window's message, the " Respuesta
    // SOAP: " summary of a provider fault.
    QString MensajeError, ResumenFalla;
    bool Timbrado = false;        // the engine holds the provider's stamped document
    bool ErrorAlmacenar = false;  // the stamped document could not be stored
    // The stamp given but not recorded: the caller keeps it for its next action.
    Pendiente SinRegistrar;

private:
    bool sellar(TCFD &cfd, bool primero, QString &resultado);
    bool timbrarFacturacionModerna(TCFD &cfd);
    bool timbrarFEL(TCFD &cfd);
    bool registrar();
    bool timbradoAntes(TCFD &cfd);
    void tomarTimbre(const Timbre &t);
    bool nombrar(TCFD &cfd);
    // False (MensajeError names each rule's key and field) when the 4.0
    // document breaks a SAT validation rule (cfdi/ReglasCFDI.h).
    bool cumpleReglasSat(TCFD &cfd);
    Opciones o_;
    QByteArray cadenaOriginal_;
    // The sealed text as stored and written: what the provider is sent.
    QByteArray sellado_;
};

}  // namespace qv::documents
