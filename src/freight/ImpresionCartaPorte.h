#pragma once

#include "platform/money/Currency.h"
#include "platform/report/DataConnection.h"

#include <QString>

// The printed paper waybill: its template reads the header row through the
// connection "cxnTransportes" and the packages through "cxnTransportesDet",
// and the issuer's name through the parameter "EmisorNombre".  A stored
// waybill fills them from its remission and freight record; the preview
// fills them from the screen.
namespace qv::freight {

// One row of a connection built by name: amounts (Currency values) are
// written with the window's masks, everything else as text.
class FilaCartaPorte {
public:
    void agrega(const QString &columna, const QString &valor);
    void agrega(const QString &columna, Currency valor);
    void agrega(const QString &columna, qint64 valor) { agrega(columna, QString::number(valor)); }
    const QList<report::Column> &columnas() const { return columnas_; }
    const QStringList &valores() const { return valores_; }

private:
    QList<report::Column> columnas_;
    QStringList valores_;
};

struct DatosCartaPorte {
    report::TableConnection encabezado, bultos;
    // The first row fixes the columns.
    void agregaEncabezado(const FilaCartaPorte &f);
    void agregaBulto(const FilaCartaPorte &f);
};

// The stored waybill of remission `idRemision` of the current company, read
// through the queries TransportesRem and TransportesDet; false when the
// company has no such remission with a freight record.
bool leeCartaPorte(int idRemision, DatosCartaPorte &datos);

// Writes "Carta Porte - " + serie + number + ".pdf" into `carpeta` from the
// template `plantilla`; false, with the Spanish reason in `error` and no file
// written, when the template or the folder is missing.  `archivo` gets the
// PDF's path.
bool imprimeCartaPorte(DatosCartaPorte &datos, const QString &plantilla, const QString &carpeta, const QString &serie,
                       qint64 numero, const QString &emisor, QString &archivo, QString &error);

}  // namespace qv::freight
