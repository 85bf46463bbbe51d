// The CT-e's TX2: the batch header of the asynchronous layouts, the CT-e's blocks (the main
// block from the layout view by the field table below, then the vehicles, drivers and
// previous documents), the e-mail line, the pre-send checks of vehicles and ICMS, and the
// state-code check of the plates.
//
// The layout is chosen by the CT-e's versao_modal: "3.00", "4.00" or any other value (the
// oldest layout, whose main block announces "2.00").
#pragma once

#include "edoc/server/cte/RegistroCTe.h"

#include <QColor>
#include <QString>
#include <QStringList>

#include <functional>
#include <span>

namespace torka::edoc {

enum class LeiauteCTe { Antigo = 1, V300 = 2, V400 = 4 };
LeiauteCTe LeiauteDaVersao(const QString& versaoModal);

// How a field of the main block takes its value.
enum class RegraCampoCTe {
    Coluna,        // the column as it stands
    Literal,       // the text in coluna
    Nome,          // the column, or the homologation text outside production
    NomeRemetente, // outside production the sender's name (layout 4.00), else as Nome
    DataEmissao,   // the date; in 3.00 and 4.00 followed by the time zone
    Papel,         // toma_36: the payer's role when 0 to 3
    IndIEToma,     // the payer role's ICMS indicator (9, 2 or 1)
    Icms,          // the column when icms_cst is one of the CSTs in extra
    SimplesNacional,
    Carga,         // the column when tipo_cte is 0 or 3
    HashCsrt,      // the CSRT hash and its id, when the company sends it
    NomeParte,     // shipper or receiver (extra: the columns' prefix): null without CNPJ and CPF,
                   // else as Nome (as NomeRemetente in 4.00)
    Se,            // the column when every condition of extra holds ("col=v1|v2;col=v")
    SeData,        // as Se, the date as YYYY-MM-DD
    SeLiteral,     // as Se, the text in coluna
    IcmsMesmaUF,   // as Icms (CST 90), when the start state is the issuer's
    IcmsOutraUF,   // as Icms (CST 90), when the start state is another
    AlteraToma,    // 1 in a substitute CT-e whose substituted one has another payer
    Difal,         // the column when the destination state's rate is above 0
};
struct CampoCTe {
    const char* chave;
    const char* coluna;
    int leiautes;  // a mask of LeiauteCTe
    RegraCampoCTe regra = RegraCampoCTe::Coluna;
    const char* extra = nullptr;
};
// The main block's fields in writing order.
std::span<const CampoCTe> CamposPrincipaisCTe();

inline const QString kHomologacaoCTe = QStringLiteral("CT-E EMITIDO EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL");

// True for an empty text, else when the upper-cased text first occurs at an odd position of
// the state pair list.
bool ufValida(const QString& uf);

// Draws the next batch number (torka_fis.sq_cte_numero_lote) and, unless versao is "4.00"
// (trimmed), appends the batch header lines; the number.
double incluirLoteCTe(QStringList& lote, const QString& versaoCteModal);

using LogCTe = std::function<void(const QString& texto, const QColor& cor)>;

// The technical responsible's CSRT code of the CT-e's company (its sealed setting
// TORKA_NFE.PARAMETROS.CSRT_RESP_TECNICO); empty when none is sealed, so a code stored in the
// clear is never used.
QString csrtDoCTe(double id_cte);
using CsrtCTe = std::function<QString(double id_cte)>;

// The CT-e's TX2 lines into cte.CTe, its key into cte.chave_acesso, the text stored in
// arquivo_tx2 (a failure of that store is ignored). csrt: the technical responsible's CSRT
// code of the CT-e (asked and hashed with the key only when the company's
// envia_hash_resp_tecnico is 1). Raises
// "Atenção! A Chave de acesso não foi gerada corretamente!" on a blank key.
void gerarTX2CTe(TCTe& cte, const CsrtCTe& csrt, const LogCTe& log);

// The pre-send checks; every problem logged. False when one failed.
bool validarTagsCTe(const QString& identificacao, double id_cte, const LogCTe& log);

} // namespace torka::edoc
