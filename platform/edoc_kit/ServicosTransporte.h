// The names by which the CT-e 4.00 and MDF-e 3.00 documents, their requests and
// their replies differ; the services themselves are written once over them
// (ComponenteTransporte).
#pragma once

namespace torka::edoc_kit {

struct TipoTransporte {
    const char* modelo;       // "57", "58": the address table
    const char* nome;         // "CT-e", "MDF-e" in messages
    const char* ns;           // the document's namespace
    const char* versao;       // of the document, its requests and events
    const char* raiz;         // "CTe", "MDFe"
    const char* inf;          // the signed element: "infCte", "infMDFe"
    const char* prefixoId;    // of the inf element's Id, before the key
    const char* tagChave;     // "chCTe", "chMDFe"
    const char* prot;         // the protocol in the reply
    const char* proc;         // the envelope of the authorised document
    const char* sufixo;       // of its file: "-cte.xml", "-mdfe.xml"
    const char* consSit;      // the consult request
    const char* consStat;     // the status request
    bool statusComUF;         // the status request carries cUF (CT-e)
    const char* evento;       // the event's root
    int digitosSequencia;     // of the event sequence in the event's Id
    const char* supl;         // the QR code group and its element
    const char* qr;
    const char* contingencia; // the tpEmis values whose QR code carries the signed key
};

extern const TipoTransporte kTipoCTe;
extern const TipoTransporte kTipoMDFe;

} // namespace torka::edoc_kit
