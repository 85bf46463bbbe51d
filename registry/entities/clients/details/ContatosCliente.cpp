#include "registry/entities/clients/details/ContatosCliente.h"

#include "core/U_TORKA.h"
#include "platform/db/Field.h"
#include "platform/db/Params.h"
#include "registry/entities/CadastroEntidade.h"
#include "registry/entities/clients/CadastroCliente.h"
#include "registry/entities/clients/LocaisEntregaCliente.h"
#include "registry/entities/clients/details/Dialogos.h"
#include "registry/entities/clients/details/TabelasFilhas.h"


namespace torka::registry {

using namespace campos;

namespace {


} // namespace

// ---- contacts ------------------------------------------------------------------------------

ContatosCliente::ContatosCliente(CadastroEntidade& entidade) : lista(entidade, tabelas::Contatos)
{
    lista.q.BeforePost = [](db::Dataset& q) {
        if (Vazio(q, "NOME") || Vazio(q, "DATA_ANIVERSARIO") || Vazio(q, "TELEFONE"))
            Abort();
    };
}

// A new contact left blank is dropped by the dataset when the next one is appended.
void ContatosCliente::Adiciona() { lista.Novo(); }

void ContatosCliente::Exclui()
{
    lista.ExcluiPerguntando(QStringLiteral("Deseja excluir o registro ?"));
}

// ---- debt certificates ---------------------------------------------------------------------

CndsCliente::CndsCliente(CadastroEntidade& entidade) : lista(entidade, tabelas::Cnds)
{
    lista.aoNovo = [](db::Dataset& q) { Campo(q, "DATA_VALIDADE").SetValue(Variant(DataServidor().datePart() + 30)); };
    lista.q.BeforePost = [](db::Dataset& q) {
        if (Vazio(q, "NUMERO"))
            RecusaEAborta(Aviso(QStringLiteral("ATENÇÃO! É necessário informar o Número da CND, por favor verifique."),
                                QStringLiteral("NUMERO")));
        if (Vazio(q, "PROTOCOLO"))
            RecusaEAborta(Aviso(QStringLiteral("ATENÇÃO! É necessário informar o Número da Protocolo, por favor verifique."),
                                QStringLiteral("PROTOCOLO")));
        if (Campo(q, "DATA_VALIDADE").IsNull())
            RecusaEAborta(Aviso(QStringLiteral("ATENÇÃO! É necessário informar a Data de Validade, por favor verifique."),
                                QStringLiteral("DATA_VALIDADE")));
    };
}

void CndsCliente::Exclui()
{
    lista.ExcluiPerguntando();
}

// ---- attachments ---------------------------------------------------------------------------

AnexosCliente::AnexosCliente(CadastroEntidade& entidade) : lista(entidade, tabelas::Anexos) {}

void AnexosCliente::AnexaArquivo()
{
    lista.AnexaArquivo(QStringLiteral("UPDATE TORKA_FIN.ANEXO_CLIENTE SET ANEXO = :ARQUIVO, NOME_ANEXO = :NOME WHERE "
                                      "ID_ANEXO = :CHAVE"),
                       "NOME_ANEXO");
}

void AnexosCliente::Abre()
{
    lista.AbreArquivoGuardado(QStringLiteral("SELECT NOME_ANEXO, ANEXO FROM TORKA_FIN.ANEXO_CLIENTE WHERE ID_ANEXO = :CHAVE"));
}

void AnexosCliente::Exclui()
{
    lista.ExcluiPerguntando();
}

// ---- rural properties ----------------------------------------------------------------------

PropriedadesCliente::PropriedadesCliente(CadastroEntidade& entidade) : lista(entidade, tabelas::Propriedades)
{
    lista.aoNovo = [](db::Dataset& q) {
        Campo(q, "CODIGO_PROPRIEDADE_RURAL").SetValue(Campo(q, "ID_PROPRIEDADE_RURAL").Value());
        Campo(q, "PLANTIO_DIRETO").SetAsInteger(0);
        Campo(q, "POSSUI_AGRICULTURA_PRECISAO").SetAsInteger(0);
        Campo(q, "TIPO_POSSE").SetAsString(QStringLiteral("P"));
        Campo(q, "AREA_ARRENDADA").SetAsInteger(0);
    };
    lista.q.AfterOpen = [](db::Dataset& q) { Campo(q, "CEP").SetEditMask(QStringLiteral("00000\\-000;1;_")); };
    lista.q.BeforePost = [](db::Dataset& q) {
        Campo(q, "ID_POSTO_COLETA")
            .SetValue(Vazio(q, "CODIGO_POSTO_COLETA")
                          ? Variant()
                          : RetornaCampo(QStringLiteral("TORKA_AGR.POSTO_COLETA"), QStringLiteral("ID_POSTO_COLETA"),
                                         QStringLiteral("CODIGO_POSTO_COLETA"), {}, Campo(q, "CODIGO_POSTO_COLETA").Value()));
    };
}

void PropriedadesCliente::Exclui()
{
    lista.ExcluiPerguntando();
}

// ---- map and coordinates -------------------------------------------------------------------

std::optional<QUrl> MapaDoCliente(const QUrl& endpoint, const QString& latitude, const QString& longitude)
{
    auto url = EnderecoMapa(endpoint, latitude, longitude);
    if (!url)
        MostraRecusa(Aviso(MensagemSemCoordenadas()));
    return url;
}

void FiltraTeclaCoordenada(const QString& texto, QChar& tecla)
{
    const ushort codigo = tecla.unicode();
    if (codigo == 3 || codigo == 22 || codigo == 24)
        return;
    const bool aceita = codigo == 8 || codigo == 13 || tecla.isDigit() || (tecla == u'-' && texto.isEmpty()) ||
                        (tecla == u'.' && !texto.contains(u'.'));
    if (!aceita)
        tecla = QChar(0);
}

} // namespace torka::registry
