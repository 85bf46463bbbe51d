// Parts of an NF-e's TX2 block that do not come from the tag queries: the checks that stop
// the build (series of an issuer who is a person, the carrier rule of the database), the
// e-mail lines, and the technical responsible's CSRT hash.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

#include "platform/values/Exceptions.h"

namespace torka::edoc {

// A payment code the authority does not take yet (16 to 19 before the intermediary's technical
// note): the send gives the note back to typing, writes this message in red and ends silently.
class EPagamentoForaDeVigencia : public Exception {
public:
    using Exception::Exception;
};

// An issuer who is a person may use only the series 920 to 969; raises otherwise.
void validarSerieEmitentePF(const QString& serie, bool pessoaFisica);
// The database's carrier rule for the note (torka_nfe.pkg_nota_fiscal.validaregratransportadora);
// a refusal raises "Problemas na Validação\r" + the database's message.
void validarRegraTransportadora(double nota);

// A line for the send's log (written in black).
using LogTX2NFe = std::function<void(const QString& texto)>;

// An entry note of stock entries (origin "ES") whose category does not move stock on entry
// needs the category's reversing movement kind; raises otherwise. Logs its start and end.
void validarCategoriaEntrada(double nota, const LogTX2NFe& log = {});

// The seller's profile at the intermediary of the note's sales category (IDENTIFICACAO_PERFIL of
// TORKA_VEN.CATEGORIA_PEDIDO for the CATEGORIA of TORKA_NFE.NOTA_FISCAL); empty when the note,
// its category or the profile is missing.
QString perfilCategoriaNota(double idNota);

// Whether a text is one e-mail address on one line (local part "@" domain with a dot, no
// blanks, no TX2 line or field separators).
bool EmailValidoTX2(const QString& email);
// The "FA" addresses of the note's recipient and of its carrier's entity, each list joined by
// ","; an address that is not one line and one address is left out.
void enderecosEmailTX2(double nota, QString& destinatario, QString& transportadora);
// The e-mail lines of the note: the "FA" addresses of its recipient and of its carrier's
// entity; an address that is not one line and one address is left out.
void adicionarEmailTX2(double nota, QStringList& linhas);

// The note's TX2 block ("INCLUIR" ... "SALVAR") from the tag queries in the order of
// PassosTX2NFe, then the e-mail lines; stored in arquivo_tx2 of the note (a failure of that
// store is ignored) and appended to the batch. impressora is the printer parameter (empty:
// none); an entry note's category is checked first (validarCategoriaEntrada, its lines to log).
// Raises on a blank access key and on the checks of the header row; raises
// EPagamentoForaDeVigencia when the first payment row's code is 16 to 19 and today is before
// the validity of technical note 2020.006.
void gerarTX2NFe(double nota, QStringList& lote, const QString& impressora = {}, const LogTX2NFe& log = {});

// hashCSRT_ZD09: Base64 of the SHA-1 digest of the CSRT followed by the access key.
QString hashCSRT(const QString& csrt, const QString& chaveAcesso);
// The company's CSRT code, opened from the sealed CSRT_RESP_TECNICO of its settings; empty
// when it has none (a value not sealed is not used).
QString CSRTDaEmpresa(int codigoEmpresa);
// The note's hashCSRT_ZD09 from its company's CSRT code and its access key; empty when the
// company does not send the hash or has no CSRT code.
QString hashCSRTNFe(double nota);

} // namespace torka::edoc
