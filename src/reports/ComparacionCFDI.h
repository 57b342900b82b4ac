#pragma once

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class TCFD;

// The day's customer invoices of the books against a folder of CFDI XML,
// without a window.  Each XML of CFDI 3.3 or 4.0 dated the day (credit
// notes, type "E", left out) is matched to an invoice by the stamp's UUID
// or else by series and folio, through two hash indexes over the
// invoices; it fills that invoice's SAT side, or is listed on its own as
// not found in the system.  A file that cannot be read as a CFDI is listed
// by name and the rest are compared.  Invoices no XML matched are then the
// ones "No se encontró en el SAT".
class ComparacionCFDI {
public:
    // The side of one row: an invoice of the books or an XML document.
    struct Documento {
        QDate fecha;
        QString serie, folio, uuid;
    };
    enum class Estado {
        Factura,        // an invoice of the books (its XML, if any, in sat)
        SinFactura,     // an XML dated the day that no invoice matches
        ArchivoDanado,  // a file that is not a readable CFDI (its name in archivo)
    };
    struct Fila {
        Estado estado = Estado::Factura;
        Documento sistema, sat;
        bool conXML = false;  // an XML matched the invoice
        QString archivo;
        // An invoice with a folio whose matched XML (if any) bears no UUID.
        bool noEnSAT() const {
            return estado == Estado::Factura && !sistema.folio.trimmed().isEmpty() && sat.uuid.isEmpty();
        }
    };
    // What reading one file gave.
    enum class Lectura { Comparable, Omitido, Danado };

    // The day's invoices, in the order they are listed.
    explicit ComparacionCFDI(const QList<Documento> &facturas, const QDate &dia);

    // The files of `carpeta` whose names match `mascara` (without regard to
    // case), by name; with `subcarpetas`, those of the folders below it whose
    // names do not begin with "." too.
    static QStringList ListaArchivos(const QString &carpeta, const QString &mascara, bool subcarpetas);
    // One file through the engine: Comparable with the document read,
    // Omitido for a version other than 3.3 or 4.0 or a credit note, Danado
    // for what does not load as a CFDI or has no date.
    static Lectura LeeDocumento(TCFD &cfd, const QString &archivo, Documento &doc);
    // The folio as the books write numfactura: a whole number without its
    // leading zeros; any other text as it is (it matches no invoice).
    static QString FolioNumerico(const QString &folio);

    // Compares every file in order, `paso` called before each (false stops
    // the run: false is given back and the rows are not to be shown).
    bool Compara(const QStringList &archivos, const std::function<bool()> &paso = {});
    // Compares one XML already read (tests and Compara).
    void ComparaDocumento(const Documento &doc);

    const QList<Fila> &Filas() const { return filas_; }
    int Facturas() const { return facturas_; }

private:
    QList<Fila> filas_;
    int facturas_ = 0;
    QDate dia_;
    // Row of the first invoice under each UUID (in capitals) and each
    // series and folio.
    QHash<QString, int> porUUID_, porFolio_;
};
