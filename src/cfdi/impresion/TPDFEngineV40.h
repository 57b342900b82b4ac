#pragma once

#include "cfdi/impresion/TPDFEngine.h"

// A second engine cut down to CFDI 4.0, created at start-up, whose data
// connections (named with the suffix 4) only a template that names them
// reaches.  Nothing loads a document into it: with no document and no
// version text its connections declare nothing and give no rows.
class TPDFEngineV40 : public TPDFEngine {
public:
    TPDFEngineV40();

    qv::report::CustomConnection RvDatasetConn4, cxnComplPagos4, cxnPagosD4, cxnFacNotarios4, cxnInmuebles4,
        cxnEnajenantes4, cxnAdquirientes4, cxnFacCartaPorte4, cxnFacCPAutotransporte4, cxnFacCPUbi4,
        cxnFacCPFigTrans4, cxnFacCPMerc4;

    // "Impuesto" and "Tasa" gather the amount or the tax code of every
    // transfer and then every retention, run together; other names as the
    // first engine.
    QString ValorConcepto4(const QString &nombre, int fila);

    QList<qv::report::Column> RvDatasetConn4GetCols();
    int RvDatasetConn4Open();
    QStringList RvDatasetConn4GetRow(int fila);
    QList<qv::report::Column> cxnComplPagos4GetCols();
    int cxnComplPagos4Open();
    QStringList cxnComplPagos4GetRow(int fila);
    static QList<qv::report::Column> cxnFacCartaPorte4GetCols();
    static QList<qv::report::Column> cxnFacCPAutotransporte4GetCols();
    static QList<qv::report::Column> cxnFacCPUbi4GetCols();
    static QList<qv::report::Column> cxnFacCPFigTrans4GetCols();
    static QList<qv::report::Column> cxnFacCPMerc4GetCols();
};

// The start-up instance (nullptr until the program creates it).
extern TPDFEngineV40 *PDFEngineV40;
