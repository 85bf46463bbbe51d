#include "core/reports/CaixasRelatorio.h"

#include "platform/values/Exceptions.h"

namespace torka::reports {

using namespace report;

void ConstroiCaixas(Report& relatorio, std::initializer_list<Caixa> caixas)
{
    for (const Caixa& c : caixas) {
        Band* banda = relatorio.FindBand(QString::fromUtf8(c.banda));
        if (!banda)
            throw Exception(QStringLiteral("Banda %1 não existe no relatório").arg(QString::fromUtf8(c.banda)));
        const QString nome = QString::fromUtf8(c.nome);
        Item* item = nullptr;
        switch (c.tipo) {
        case TipoCaixa::Rotulo: {
            auto* rotulo = banda->Add<Label>(nome, c.left, c.top, c.width, c.height);
            rotulo->Caption = QString::fromUtf8(c.texto);
            item = rotulo;
            break;
        }
        case TipoCaixa::Imagem: {
            auto* imagem = banda->Add<Image>(nome, c.left, c.top, c.width, c.height);
            imagem->Stretch = true;
            item = imagem;
            break;
        }
        case TipoCaixa::Linha: {
            auto* linha = banda->Add<Shape>(nome, c.left, c.top, c.width, c.height);
            linha->Kind = ShapeKind::HorizontalLine;
            item = linha;
            break;
        }
        case TipoCaixa::DataHora:
        case TipoCaixa::NumeroPagina: {
            auto* sistema = banda->Add<SystemDataItem>(nome, c.left, c.top, c.width, c.height);
            sistema->Data = c.tipo == TipoCaixa::DataHora ? SystemData::DateTime : SystemData::PageNumber;
            item = sistema;
            break;
        }
        }
        item->Font.Size = c.fonte;
        item->TextAlignment = c.alinhamento;
        item->AlignToBand = c.alinhaNaBanda;
        item->Transparent = !c.opaco;
    }
}

} // namespace torka::reports
