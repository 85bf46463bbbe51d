// The NF-e's TX2 text on the kit road: the same block the server-mode builder writes from the
// tag queries (edoc/server/nfe), followed inside the block by the technical responsible's
// group, whose CSRT hash the kit's XML carries. The record gets the note's lines and key.
#pragma once

#include "edoc/frame/U_ControleTipoDocumento.h"
#include "edoc/server/nfe/TX2NFe.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace torka::edoc {

struct ContextoTX2NFeKit {
    QString impressora;  // the printer line's value (empty: none)
    LogTX2NFe log;       // the entry category's lines
    // The company's CSRT code (empty: none); by default opened from the sealed
    // CSRT_RESP_TECNICO of its e-document settings (a value not sealed is not used).
    std::function<QString(int codigoEmpresa)> csrt;
};
ContextoTX2NFeKit ContextoTX2NFeKitPadrao();

// The technical responsible's lines (CNPJ_ZD02, xContato_ZD04, email_ZD05, fone_ZD06) when the
// company names one, with idCSRT_ZD08 and hashCSRT_ZD09 when it sends the hash, has its CSRT
// code and technical note 2020.005 is in force for the company, model and environment (the
// code's id in two digits, as the layout has it).
QStringList responsavelTecnicoNFe(double nota, const QString& chaveAcesso, const ContextoTX2NFeKit& contexto);

// A batch's TX2 text built note by note: the notes' lines joined by line feeds as one list of
// all of them would be, without that list (a string a line) held until the batch is sent.
class LoteTX2 {
public:
    void acrescenta(const QStringList& linhas)
    {
        for (const QString& linha : linhas) {
            if (linhas_++ > 0)
                texto_ += u'\n';
            texto_ += linha;
        }
    }
    const QString& texto() const { return texto_; }

private:
    QString texto_;
    qsizetype linhas_ = 0;
};

// Builds Nota.NFe ("INCLUIR" ... "SALVAR") and Nota.chave_acesso for Nota.id_nota; the block
// is stored on the note. Raises as the server-mode builder does (blank key, person issuer's
// series, entry category; EPagamentoForaDeVigencia for a payment code not yet valid).
void gerarTX2NFe(TNFe& Nota, const ContextoTX2NFeKit& contexto);

} // namespace torka::edoc
