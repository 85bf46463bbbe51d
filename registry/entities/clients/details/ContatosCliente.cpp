#include "registry/entities/clients/details/ContatosCliente.h"

#include "core/U_TORKA.h"
#include "core/U_TORKA_Arquivos.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Params.h"
#include "platform/db/Savepoint.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/Exceptions.h"
#include "registry/entities/CadastroEntidade.h"
#include "registry/entities/clients/CadastroCliente.h"
#include "registry/entities/clients/LocaisEntregaCliente.h"
#include "registry/entities/clients/details/Dialogos.h"
#include "registry/entities/clients/details/TabelasFilhas.h"
#include "registry/entities/livestock/ArquivoPrivado.h"

#include <QFile>
#include <QFileInfo>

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
    if (!lista.q.IsEmpty() && Pergunta(QStringLiteral("Deseja excluir o registro ?")))
        lista.Exclui();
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
    if (!lista.q.IsEmpty() && Pergunta(QString::fromUtf8(kExcluirRegistro)))
        lista.Exclui();
}

// ---- attachments ---------------------------------------------------------------------------

AnexosCliente::AnexosCliente(CadastroEntidade& entidade) : lista(entidade, tabelas::Anexos) {}

void AnexosCliente::AnexaArquivo()
{
    db::Query& q = lista.q;
    lista.Grava();
    ui::OpenDialog dialogo;
    dialogo.Filter = QStringLiteral("Arquivos|*.txt;*.pdf;*.doc;*.xls");
    if (dialogo.Execute()) {
        QFile arquivo(dialogo.FileName);
        if (!arquivo.open(QIODevice::ReadOnly))
            throw Exception(QStringLiteral("Não foi possível ler o arquivo %1.").arg(dialogo.FileName));
        const QString nome = QFileInfo(dialogo.FileName).fileName();
        lista.entidade.GaranteTransacao();
        db::Query grava(q.DatabaseName());
        grava.SQL().SetText(QStringLiteral("UPDATE TORKA_FIN.ANEXO_CLIENTE SET ANEXO = :ANEXO, NOME_ANEXO = :NOME WHERE "
                                           "ID_ANEXO = :ID_ANEXO"));
        grava.ParamByName(QStringLiteral("ANEXO")).SetAsBlob(arquivo.readAll());
        grava.ParamByName(QStringLiteral("NOME")).SetAsString(nome);
        grava.ParamByName(QStringLiteral("ID_ANEXO")).SetValue(Campo(q, "ID_ANEXO").Value());
        db::EmUmaTransacao(lista.entidade.Base(), [&grava] { grava.ExecSQL(); });
        q.Edit();
        Campo(q, "NOME_ANEXO").SetAsString(nome);
        return;
    }
    q.Edit();
}

void AnexosCliente::Abre()
{
    if (lista.q.IsEmpty())
        return;
    db::Query q(lista.q.DatabaseName());
    q.SQL().SetText(QStringLiteral("SELECT NOME_ANEXO, ANEXO FROM TORKA_FIN.ANEXO_CLIENTE WHERE ID_ANEXO = :ID_ANEXO"));
    q.ParamByName(QStringLiteral("ID_ANEXO")).SetValue(Campo(lista.q, "ID_ANEXO").Value());
    q.Open();
    if (q.IsEmpty() || q.Fields(0).AsString().isEmpty())
        return;
    AbreArquivo(GravaArquivoPrivado(q.Fields(0).AsString(), q.Fields(1).AsBytes()));
}

void AnexosCliente::Exclui()
{
    if (!lista.q.IsEmpty() && Pergunta(QString::fromUtf8(kExcluirRegistro)))
        lista.Exclui();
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
