#include "finance/boletos/homologation/RelatorioDivergenciaHomologacao.h"

#include "core/U_TORKA.h"
#include "core/U_TORKA_Negocio.h"
#include "core/reports/U_Preview.h"
#include "platform/report/DataPipeline.h"
#include "platform/report/Report.h"
#include "platform/report/ReportItems.h"

#include <QStringList>
#include <algorithm>

namespace torka::boletos::homologacao {

namespace {

using namespace report;

Label* rotuloDivergencia(Band& b, const QString& nome, double x, double y, double w, const QString& texto, bool negrito = false)
{
    auto* l = b.Add<Label>(nome, x, y, w, 5);
    l->Caption = texto;
    l->Font.Bold = negrito;
    l->Font.Size = 9;
    return l;
}

DataText* campoDivergencia(Band& b, const QString& nome, double x, double y, double w, const QString& coluna)
{
    auto* d = b.Add<DataText>(nome, x, y, w, 5);
    d->FieldName = coluna;
    d->Font.Size = 9;
    d->AutoSize = false;
    return d;
}

// The name of the n-th check's parameter (from 1).
QString parametroVerificacao(int n)
{
    return n == 1 ? QStringLiteral("ID_VERIFICACAO") : QStringLiteral("ID_VERIFICACAO_%1").arg(n);
}

} // namespace

QString SqlDivergenciaHomologacao(int verificacoes)
{
    QStringList parametros;
    for (int n = 1; n <= std::max(verificacoes, 1); ++n)
        parametros << u':' + parametroVerificacao(n);
    const QString filtro = parametros.size() == 1 ? QStringLiteral("= ") + parametros.front()
                                                  : QStringLiteral("IN (") + parametros.join(QStringLiteral(", ")) + u')';
    return QStringLiteral(
        "SELECT d.ID_VERIFICACAO, ec.ID_ESPECIE_COBRANCA || ' - ' || ec.DESCRICAO ESPECIE_COBRANCA_DESCRICAO, "
        "'(' || LPAD(t.CODIGO_EMPRESA, 2, '0') || ')' || e.RAZAO_SOCIAL RAZAO_SOCIAL, "
        "t.CODIGO_BANCO || ' - ' || b.NOME BANCO_DESCRICAO, a.CODIGO_AGENCIA || ' - ' || a.NOME AGENCIA_DESCRICAO, "
        "c.NUMERO_CONTA || '-' || c.DIGITO_CONTA || ' - ' || c.NOME_CONTA CONTA_DESCRICAO, "
        "d.CAMPO_ALTERADO, d.VALOR_ANTIGO, d.VALOR_NOVO "
        "FROM TORKA_FIN.DIVERGENCIA_HOMOLOGACAO_BOLETO d "
        "JOIN TORKA_FIN.CONTA_CORRENTE c ON c.SEQUENCIAL_CONTA_CORRENTE = d.SEQUENCIAL_CONTA_CORRENTE "
        "JOIN TORKA_FIN.TITULO_RECEBER t ON t.SEQUENCIAL_TITULO_RECEBER = d.SEQUENCIAL_TITULO_RECEBER "
        "JOIN TORKA_FIS.EMPRESA e ON e.CODIGO_EMPRESA = t.CODIGO_EMPRESA "
        "JOIN TORKA_FIN.ESPECIE_COBRANCA ec ON ec.ID_ESPECIE_COBRANCA = d.ID_ESPECIE_COBRANCA "
        "JOIN TORKA_FIN.AGENCIA a ON a.CODIGO_BANCO = c.CODIGO_BANCO AND a.CODIGO_AGENCIA = c.CODIGO_AGENCIA "
        "JOIN TORKA_FIN.BANCO b ON b.CODIGO_BANCO = a.CODIGO_BANCO "
        "WHERE d.ID_VERIFICACAO ") + filtro + QStringLiteral(" ORDER BY d.ID_VERIFICACAO, d.CAMPO_ALTERADO");
}

std::unique_ptr<Report> RelatorioDivergencia(DataPipeline& dados, const QString& usuario)
{
    auto r = std::make_unique<Report>();
    r->Name = QStringLiteral("ppR_DivergenciaHomologacao");
    r->Title = QStringLiteral("Divergências Homologação Boleto");
    r->Page.Paper = PaperSize::Letter;
    r->Page.LeftMargin = r->Page.TopMargin = r->Page.RightMargin = r->Page.BottomMargin = 6.35;
    r->Data = &dados;

    Band* cabecalho = r->AddBand(BandKind::PageHeader, QStringLiteral("Cabecalho"), 20);
    auto* logo = cabecalho->Add<Image>(QStringLiteral("ppLogoEmpresa"), 0, 0, 40, 18);
    logo->Stretch = true;
    try {
        if (const auto imagem = RetornaLogotipoEmpresa())
            logo->SetPicture(*imagem);
    } catch (const std::exception&) {
        // A logo that cannot be read leaves the header without it.
    }
    auto* titulo = rotuloDivergencia(*cabecalho, QStringLiteral("ppLbl_TituRelatorio"), 60, 4, 140, r->Title, true);
    titulo->Font.Size = 14;
    titulo->TextAlignment = Alignment::Right;

    // Each check: its account's data (of its first row) and the column heads.
    Group& verificacao = r->AddGroup(QStringLiteral("ID_VERIFICACAO"), QStringLiteral("CabecalhoVerificacao"), 42);
    Band* conta = verificacao.Header;
    const char* rotulos[][2] = {{"Empresa:", "RAZAO_SOCIAL"},
                                {"Banco:", "BANCO_DESCRICAO"},
                                {"Agência:", "AGENCIA_DESCRICAO"},
                                {"Conta Corrente:", "CONTA_DESCRICAO"},
                                {"Espécie Cobrança:", "ESPECIE_COBRANCA_DESCRICAO"}};
    double y = 2;
    for (const auto& par : rotulos) {
        rotuloDivergencia(*conta, QStringLiteral("Rotulo") + QString::fromLatin1(par[1]), 0, y, 32, QString::fromUtf8(par[0]), true);
        campoDivergencia(*conta, QString::fromLatin1(par[1]), 34, y, 160, QString::fromLatin1(par[1]));
        y += 6;
    }
    rotuloDivergencia(*conta, QStringLiteral("TituloCampo"), 0, 36, 60, QStringLiteral("Campo Alterado"), true);
    rotuloDivergencia(*conta, QStringLiteral("TituloAntigo"), 62, 36, 65, QStringLiteral("Valor Antigo"), true);
    rotuloDivergencia(*conta, QStringLiteral("TituloNovo"), 130, 36, 65, QStringLiteral("Valor Novo"), true);

    Band* detalhe = r->AddBand(BandKind::Detail, QStringLiteral("Detalhe"), 6);
    campoDivergencia(*detalhe, QStringLiteral("CAMPO_ALTERADO"), 0, 0.5, 60, QStringLiteral("CAMPO_ALTERADO"));
    for (const auto& [nome, x] : {std::pair{QStringLiteral("VALOR_ANTIGO"), 62.0}, std::pair{QStringLiteral("VALOR_NOVO"), 130.0}}) {
        auto* m = detalhe->Add<Memo>(nome, x, 0.5, 65, 5);
        m->FieldName = nome;
        m->Stretch = true;
        m->Font.Size = 9;
    }

    Band* rodape = r->AddBand(BandKind::PageFooter, QStringLiteral("Rodape"), 8);
    rotuloDivergencia(*rodape, QStringLiteral("Sistema"), 0, 1, 40, QStringLiteral("VALDERON Software"));
    rotuloDivergencia(*rodape, QStringLiteral("ppabl_USUARIO"), 45, 1, 50, QStringLiteral("Usuário: ") + usuario);
    auto* emissao = rodape->Add<SystemDataItem>(QStringLiteral("Emissao"), 100, 1, 55, 5);
    emissao->Data = SystemData::DateTime;
    emissao->Text = QStringLiteral("Emissão: ");
    emissao->Font.Size = 9;
    auto* pagina = rodape->Add<SystemDataItem>(QStringLiteral("Pagina"), 160, 1, 20, 5);
    pagina->Data = SystemData::PageNumber;
    pagina->Font.Size = 9;
    auto* paginas = rodape->Add<SystemDataItem>(QStringLiteral("Paginas"), 182, 1, 20, 5);
    paginas->Data = SystemData::PageCount;
    paginas->Text = QStringLiteral("/ ");
    paginas->Font.Size = 9;
    return r;
}

TF_Rel_DivergenciaHomologacao::TF_Rel_DivergenciaHomologacao() : Q_DivergenciaHomologacaoBoleto(QStringLiteral("Data_Base"))
{
    Q_DivergenciaHomologacaoBoleto.Name = QStringLiteral("Q_DivergenciaHomologacaoBoleto");
    Q_DivergenciaHomologacaoBoleto.SQL().SetText(SqlDivergenciaHomologacao());
}

TF_Rel_DivergenciaHomologacao::~TF_Rel_DivergenciaHomologacao() = default;

void TF_Rel_DivergenciaHomologacao::Pr_ImprimeDivergenciaHomologacao(const QList<double>& verificacoes)
{
    QList<double> unicas;
    for (const double id : verificacoes)
        if (id > 0 && !unicas.contains(id))
            unicas << id;
    if (unicas.isEmpty())
        return;
    Q_DivergenciaHomologacaoBoleto.Close();
    Q_DivergenciaHomologacaoBoleto.SQL().SetText(SqlDivergenciaHomologacao(static_cast<int>(unicas.size())));
    for (int n = 0; n < unicas.size(); ++n)
        Q_DivergenciaHomologacaoBoleto.ParamByName(parametroVerificacao(n + 1)).SetAsFloat(unicas[n]);
    Q_DivergenciaHomologacaoBoleto.Open();
    try {
        DatasetPipeline dados(Q_DivergenciaHomologacaoBoleto);
        std::unique_ptr<Report> relatorio = RelatorioDivergencia(dados, RetornaUsuario());
        relatorio->DeviceType = OutputDevice::Screen;
        auto* preview = new reports::TF_Preview();
        try {
            preview->Execute(*relatorio);
        } catch (...) {
            preview->Free();
            throw;
        }
        preview->Free();
    } catch (...) {
        Q_DivergenciaHomologacaoBoleto.Close();
        throw;
    }
    Q_DivergenciaHomologacaoBoleto.Close();
}

} // namespace torka::boletos::homologacao
