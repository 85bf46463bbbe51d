// The MDF-e's TX2 (layout 3.00): the batch number, the manifest's blocks from the tag queries
// of ConsultasTX2MDFe with the technical-note switches of its company, the stored copy of the
// text on the manifest, and the checks the send and the resolve run before the server.
#pragma once

#include "platform/values/Variant.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace torka::db {
class Dataset;
}

namespace torka::edoc {

// One manifest of a batch (the record is reused for each): generation reads id_mdfe and sets
// MDFe and chave_acesso.
struct TMDFe {
    int id_mdfe = 0;
    QStringList MDFe;
    QString chave_acesso, descricaoFormaEmissao, situacao, descricao_situacao, retorno_completo;
};

// The validity date of a technical note (code "2021.001", layout version "1.01") for a
// company and model; Null when none is known, which leaves the note off.
using VigenciaNotaTecnicaMDFe =
    std::function<Variant(int codigoEmpresa, const QString& modelo, const QString& nota, const QString& versao)>;

// What generation needs besides the manifest: the notes' validity dates, the database's date
// and the company's CSRT code (opened from its sealed setting; empty: none).
struct ContextoTX2MDFe {
    VigenciaNotaTecnicaMDFe vigencia;
    QDate hoje;
    std::function<QString(int codigoEmpresa)> csrt;
};

// The context of a send: the validity dates of TORKA_PDV.DATAVIGENCIANOTATECNICA (in the
// company's NF-e environment), the database's date, and the CSRT code opened from the sealed
// CSRT_RESP_TECNICO of the company's settings (a value not sealed is not used).
ContextoTX2MDFe ContextoTX2MDFeDaBase();

// The next value of the sequence torka_fis.sq_mdfe_numero_lote.
double gerarNumeroLoteMDFe();
// The manifest's company and model ("58" when it has none); nullopt when the manifest is not found.
struct EmpresaModeloMDFe {
    int codigoEmpresa = 0;
    QString modelo;
};
std::optional<EmpresaModeloMDFe> retornaEmpresaModeloMDFe(int id_mdfe);

// The technical-note switches of a manifest (1 in force, 0 not): NT_2021_001, NT_2021_002, NT_2022_001.
struct NotasTecnicasMDFe {
    int nt2021001 = 0, nt2021002 = 0, nt2022001 = 0;
};
NotasTecnicasMDFe notasTecnicasMDFe(int id_mdfe, const ContextoTX2MDFe& contexto);

// The manifest's hashCSRT: Base64 of the SHA-1 of the CSRT code followed by the access key;
// empty when the company does not send the hash or has no CSRT code.
QString hashCSRTMDFe(int codigoEmpresa, const QString& chaveAcesso, const ContextoTX2MDFe& contexto);

// Writes the manifest's lines into a new MDFe list ("incluirenviMDFe", "idLote=", "versao=3.00",
// the main block, the blocks in order, "salvarenviMDFe"), sets chave_acesso and stores the text.
// Raises "Atenção! A Chave de acesso não foi gerada corretamente!" on a blank key, writing nothing.
void gerarTX2MDFe(TMDFe& mdfe, double numeroLote, const ContextoTX2MDFe& contexto);
// Stores the record's text on the manifest (ARQUIVO_TX2); a failure is ignored.
void gravarTX2MDFe(const TMDFe& mdfe);

// The romaneio-notes check of the first manifest of the selection: the warning text when one of
// its romaneio's notes is not authorised, cancelled or in contingency; nullopt otherwise.
std::optional<QString> verificarNotasRomaneioMDFe(db::Dataset& selecao);
// The selection's state check of a send ('E') or resolve ('R') over key 1 of TORKA.CLAUSULA_IN,
// and for a send in contingency the reason; each refusal's warning goes to aviso.
bool verificarSelecaoMDFe(db::Dataset& selecao, QChar operacao, int codigoModo, const QString& motivoContingencia,
                          const std::function<void(const QString&)>& aviso);

} // namespace torka::edoc
