// The boleto run's stored boletos (read back, printed one by one or merged) and the e-mail that
// sends a title's boleto to the payer.
#include "finance/boletos/generation/U_EdocImpressaoBoleto.h"

#include "core/U_TORKA.h"
#include "core/U_TORKA_Arquivos.h"
#include "core/reports/VisualizaPdf.h"
#include "finance/boletos/engine/gbCobranca.h"
#include "finance/boletos/generation/BaseBoletos.h"
#include "finance/boletos/generation/CamposBoleto.h"
#include "finance/boletos/generation/ConsultasBoleto.h"
#include "finance/boletos/generation/InstrucoesBoleto.h"
#include "finance/boletos/generation/LinhaTitulo.h"
#include "finance/boletos/generation/LoteBoletos.h"
#include "core/notifications/Notificacoes.h"
#include "finance/boletos/homologation/HomologacaoBoleto.h"
#include "finance/boletos/cobrebemx/BoletoCobreBemX.h"
#include "finance/boletos/slips/gbSaidaBoleto.h"
#include "core/run_claims/RunOwner.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"
#include "platform/db/Savepoint.h"
#include "platform/report/PreparedReport.h"
#include "platform/report/ReportOutput.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/Exceptions.h"
#include "platform/values/Format.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace torka::boletos::geracao {

namespace {

using base_boletos::banco;
using base_boletos::primeiraLinha;

// A name stored with a boleto, made safe to be a file name of the private folder.
QString nomeArquivoSeguro(const QString& nome)
{
    QString limpo = NomeArquivoValido(QFileInfo(nome.trimmed()).fileName());
    limpo.remove(QChar(0));
    for (QChar& c : limpo)
        if (c.unicode() < 0x20)
            c = u'-';
    if (limpo.isEmpty() || limpo == u"." || limpo == u"..")
        return QString();
    return limpo;
}

} // namespace

QString TF_eDocImpressaoBoleto::carregarBoleto(double SequencialTitulo)
{
    db::Query& q = consulta(consultas::BoletoArmazenado());
    q.ParamByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).SetAsFloat(SequencialTitulo);
    q.Open();
    if (q.Eof()) {
        q.Close();
        return QString();
    }
    const QByteArray pdf = q.FieldByName(QStringLiteral("BOLETO_IMPRESSO")).AsBytes();
    QString nome = nomeArquivoSeguro(q.FieldByName(QStringLiteral("NOME_ARQUIVO")).AsString());
    q.Close();
    try {
        if (nome.isEmpty()) {
            QString digitos;
            for (const QChar c : DateTimeToStr(DateTime::now()))
                if (c.isDigit())
                    digitos += c;
            nome = QStringLiteral("Tit") + FloatToStr(SequencialTitulo) + digitos + QStringLiteral(".pdf");
        }
        const QString caminho = pastaPropria() + u'/' + nome;
        QFile arquivo(caminho);
        if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate) || arquivo.write(pdf) != pdf.size())
            return QString();
        arquivo.close();
        return caminho;
    } catch (const Exception&) {
        return QString();
    }
}

bool TF_eDocImpressaoBoleto::ImprimeBoletoGerado(double SequencialTitulo, bool Visualizar)
{
    QString caminho;
    try {
        caminho = carregarBoleto(SequencialTitulo);
    } catch (const std::exception&) {
        return false;
    }
    if (caminho.isEmpty())
        return false;
    // The preview's own failure (a stored file that is no PDF) is the user's to read.
    return Visualizar ? reports::VisualizaPdf(caminho) : ImprimeArquivo(caminho);
}

bool TF_eDocImpressaoBoleto::entregar(const std::function<void(QString& destino)>& escreve)
{
    erroMesclado_.clear();
    QString destino;
    try {
        const auto modo = primeiraLinha(consultas::ModoEmissaoUsuario(), {});
        const bool visualizar = (modo && modo->Texto(QStringLiteral("MODO_EMISSAO_DOCUMENTO_EDOC")) == u"V") || Imprimir == 0;
        escreve(destino);
        mesclado_ = destino;
        const bool entregue = EntregarMesclado ? EntregarMesclado(mesclado_, visualizar) : false;
        if (!entregue && QFileInfo::exists(destino))
            QFile::remove(destino);
        return entregue;
    } catch (const std::exception& e) {
        // No merged file stays behind a failure; the cause is kept for the caller.
        if (!destino.isEmpty())
            QFile::remove(destino);
        erroMesclado_ = dynamic_cast<const Exception*>(&e) ? static_cast<const Exception&>(e).Message()
                                                           : QString::fromUtf8(e.what());
        return false;
    }
}

namespace {

// A merge of its own per run, in the user's private folder, readable by the user alone (it
// holds every payer's slip).
QString mescladoPrivado()
{
    return CriaPdfPrivado(QStringLiteral("Boletos-") + FormatDateTime(QStringLiteral("yyyymmddhhnnss"), DateTime::now()) + u'-');
}

} // namespace

bool TF_eDocImpressaoBoleto::ImprimeBoletosGerados(const QStringList& Boletos)
{
    if (Boletos.isEmpty()) {
        if (ImpressaoBoletoPelaTelaTituloReceber)
            return false;
        ui::ShowMessage(QStringLiteral("Nenhum Boleto a Ser Impresso!"));
        return true;
    }
    return entregar([&Boletos](QString& destino) {
        destino = mescladoPrivado();
        destino = MesclaPDFEm(Boletos, destino);
    });
}

bool TF_eDocImpressaoBoleto::entregarMescla(ArquivosDaExecucao& saida, MescladoDaExecucao& mescla)
{
    return entregar([&](QString& destino) {
        // The slips this run streamed make the file as they came; any other (a stored boleto
        // written back) makes it a merge of the files, their names read back for it.
        destino = mescla.Termina();
        if (destino.isEmpty()) {
            destino = mescladoPrivado();
            destino = MesclaPDFEm(saida.Todos(), destino);
        }
    });
}

// ---- E-mail ----

bool TF_eDocImpressaoBoleto::GerarNotificacaoEnvioBoleto(double SequencialTitulo, const QString& Caminho, bool Enviar)
{
    faltaEmail_ = false;
    if (!Enviar)
        return true;
    const std::vector<std::pair<QString, Variant>> chave = {{QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), SequencialTitulo}};
    // The e-mail's data are read only for a company that sends boletos by e-mail: a row of
    // them says so, and only without one is the company's switch read apart.
    const auto dados = linhaDe(consultas::DadosEmail(), chave);
    if (!dados && !linhaDe(QStringLiteral("SELECT 1 FROM TORKA_FIN.TITULO_RECEBER T JOIN TORKA_FIN.PARAMETROS P "
                                          "ON P.CODIGO_EMPRESA = T.CODIGO_EMPRESA WHERE P.ENVIAR_EMAIL_BOLETO = 1 "
                                          "AND T.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER"),
                           chave))
        return true;
    if (!dados) {
        const QString texto = QStringLiteral("Esta empresa não está com parâmetros de Notificação configurados.");
        if (F_eDoc || F_eDoc_Nativo) {
            registrarNaTelaEdoc(texto);
        } else if (ImpressaoBoletoPelaTelaTituloReceber) {
            throw Exception(QStringLiteral("ATENÇÃO! ") + texto);
        } else {
            ui::MessageDlg(QStringLiteral("ATENÇÃO! ") + texto, ui::MsgDlgType::Warning, ui::mbOK);
        }
        return true;
    }
    QStringList emails;
    {
        db::Query& q = consulta(consultas::EmailsFinanceiros());
        q.ParamByName(QStringLiteral("id_entidade")).SetValue(dados->Valor(QStringLiteral("ID_ENTIDADE")));
        try {
            q.Open();
            for (; !q.Eof(); q.Next())
                emails << q.Fields(0).AsString();
        } catch (...) {
            q.Close();
            throw;
        }
        q.Close();
    }
    const QString destinatarios = emails.join(u';');
    const QString remetente = dados->Texto(QStringLiteral("REMETENTE_DEFAULT"));

    if (destinatarios.trimmed().isEmpty() || remetente.trimmed().isEmpty()) {
        // Every title missing a setting is logged, not only the first of the run.
        QString numero, serie;
        if (const auto nota = linhaDe(consultas::NotaAutorizada(), chave)) {
            numero = nota->Texto(QStringLiteral("NUMERO_DOCUMENTO"));
            serie = nota->Texto(QStringLiteral("SERIE"));
        }
        if (remetente.trimmed().isEmpty())
            registrarNaTelaEdoc(QStringLiteral("É necessário informar o email do remetente(Processo Notificação 1) para a NFe ") +
                                numero + QStringLiteral(" série ") + serie);
        if (destinatarios.trimmed().isEmpty())
            registrarNaTelaEdoc(QStringLiteral("É necessário informar o email do destinatário(Grupo Financeiro dos emails da "
                                               "Entidade) para a NFe ") + numero + QStringLiteral(" série ") + serie);
        faltaEmail_ = true;
        return false;
    }

    auto n = std::make_shared<notificacao::TNotificacoes>();
    n->chave = FloatToStr(SequencialTitulo);
    n->tabela = QStringLiteral("TORKA_FIN.TITULO_RECEBER");
    n->remetente = remetente;
    n->destinatario = destinatarios;
    n->assunto = dados->Valor(QStringLiteral("ASSUNTO"));
    n->mensagem = dados->Valor(QStringLiteral("MENSAGEM"));
    n->nome = dados->Valor(QStringLiteral("RAZAO_SOCIAL"));
    n->codigoEmpresa = dados->Valor(QStringLiteral("CODIGO_EMPRESA"));
    n->idProcesso = dados->Valor(QStringLiteral("ID_PROCESSO_NOTIFICACAO"));
    n->Entidade.idEntidade = dados->Valor(QStringLiteral("ID_ENTIDADE"));
    auto tag = [&](const char* nome, const Variant& valor) { n->Entidade.adicionarTag(QString::fromLatin1(nome), valor); };
    tag("<EMPRESA_CNPJ>", dados->Valor(QStringLiteral("EMPRESA_CNPJ")));
    tag("<EMPRESA_RAZAO_SOCIAL>", dados->Valor(QStringLiteral("EMPRESA_RAZAO_SOCIAL")));
    tag("<EMPRESA_ENDERECO>", dados->Valor(QStringLiteral("EMPRESA_ENDERECO")));
    tag("<EMPRESA_CEP>", dados->Valor(QStringLiteral("EMPRESA_CEP")));
    tag("<EMPRESA_UF>", dados->Valor(QStringLiteral("EMPRESA_UF")));
    tag("<EMPRESA_CIDADE>", dados->Valor(QStringLiteral("EMPRESA_CIDADE")));
    tag("<CLIENTE_CNPJ>", dados->Valor(QStringLiteral("CLIENTE_CNPJ")));
    tag("<CLIENTE_RAZAO_SOCIAL>", dados->Valor(QStringLiteral("RAZAO_SOCIAL")));
    for (const char* vazio : {"<CLIENTE_LISTA_ATRASADOS>", "<CLIENTE_TOTAL_ATRASADOS>", "<CLIENTE_LISTA_VENCER>",
                              "<CLIENTE_TOTAL_VENCER>", "<CLIENTE_LISTA_ABERTOS>", "<CLIENTE_TOTAL_ABERTOS>",
                              "<CLIENTE_LIMITE_CREDITO>", "<CLIENTE_SALDO_LIMITE_CREDITO>"})
        tag(vazio, QString());
    const DateTime vencimento = dados->Data(QStringLiteral("DATA_VENCIMENTO"));
    tag("<TITULO_DATA_VENCIMENTO>", vencimento.days() == 0 ? QString() : DateToStr(vencimento));
    tag("<TITULO_NUMERO_NOTA>", dados->Texto(QStringLiteral("NOTA_SAIDA")));

    QString caminho = Caminho;
    bool temporario = false;
    if (caminho.isEmpty()) {
        caminho = carregarBoleto(SequencialTitulo);
        temporario = !caminho.isEmpty();
    }
    if (!caminho.isEmpty()) {
        auto anexo = std::make_shared<notificacao::TAnexo>();
        const QString nome = QFileInfo(caminho).fileName();
        anexo->nomeArquivo = nome;
        anexo->caminhoArquivo = caminho;
        anexo->tamanhoArquivo = notificacao::getTamanhoArquivoFormatado(caminho);
        n->ListaAnexos.append({nome, anexo});
        tag("<LISTA_ANEXO>", nome);
    }
    if (!gravadorNotificacoes_)
        gravadorNotificacoes_ = std::make_unique<notificacao::GravadorNotificacoes>();
    const bool ok = notificacao::notificar(*gravadorNotificacoes_, {{FloatToStr(SequencialTitulo), n}});
    if (temporario)
        QFile::remove(caminho);
    return ok;
}

} // namespace torka::boletos::geracao
