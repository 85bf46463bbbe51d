// The taxpayer registry query (the state's "consulta cadastro"): through the e-document
// server ("conscad") when the company works with it, through the kit's NF-e component
// otherwise, with the replies kept a day in TORKA.CACHE_CADASTRO. The reply is read into
// TXMLCadastroSefaz, and AnalisaCadastro turns it into the screen's result: 0 found and
// enabled, 1 found but not enabled, -1 no usable reply.
#pragma once

#include "platform/net/HttpClient.h"

#include <QString>

#include <functional>

namespace torka::edoc {

enum class TTipoDocumentoConsulta { tdCNPJ, tdIE, tdCPF };
QString NomeDocumento(TTipoDocumentoConsulta tipo);

struct TXMLCadastroSefaz {
    QString XML, SituacaoRetorno, MotivoRetorno, SituacaoCadastro, Nome, Fantasia, CNPJ, IE, Endereco, Numero, Bairro,
        Cidade, CEP, UF, RegimeApuracao, CNAE;
};

// The text between the first "<tag>" and the first "</tag>"; empty unless both are there.
QString GetValueTag(const QString& sTag, const QString& sXML);
// Plain containment.
bool FindString(const QString& sSubString, const QString& sString);
// The HTML/XML character references of a text (&amp; &lt; &#231; &#xE7; &eacute; ...) decoded.
QString DecodificaEntidadesHtml(const QString& texto);

// How the query reaches the registry. transporte: the HTTP client of the server road (null:
// net::Send). kit: the kit road's query (CNPJ, state) -> reply XML; null: the company's NF-e
// component (CriaComponenteNFe) and its ConsultarCadastro.
struct RoteiroCadastro {
    net::Transport transporte;
    std::function<QString(const QString& cnpj, const QString& uf)> kit;
};

// The registry query of the connection's current company for a CNPJ and a state. Never
// raises: failures end in SituacaoRetorno empty and the reason in MotivoRetorno.
TXMLCadastroSefaz consultarCadastroSefaz(const QString& cnpj, const QString& uf, const RoteiroCadastro& roteiro);

// The largest reply the cache keeps.
inline constexpr int kTamanhoMaximoCache = 4000;

// Steps of ConsultaCNPJ after the query: the record of the registration chosen (every field
// when the status is 111 or 112, the postal code as 00000-000) and the result. ieCliente: the
// state registration (digits) of the client with that CNPJ, for a reply with several.
int AnalisaCadastro(const TXMLCadastroSefaz& consulta, const QString& ieCliente, TXMLCadastroSefaz& saida);
// The state registration's digits of the client whose CNPJ digits are those of cnpj.
QString InscricaoCliente(const QString& cnpj);

} // namespace torka::edoc
