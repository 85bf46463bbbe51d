<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>TF_AprovacaoTituloPagar</name>
    <message><source>&amp;Ordem Compra</source><translation>&amp;Orden Compra</translation></message>
    <message><source>Ordem de Compra</source><translation>Orden de Compra</translation></message>
    <message><source>&amp;Nota Fiscal</source><translation>&amp;Factura</translation></message>
    <message><source>Nota Fiscal</source><translation>Factura</translation></message>
    <message><source>Detalhes &amp;Título Pagar</source><translation>Detalles &amp;Título a Pagar</translation></message>
    <message><source>Detalhes do Título Pagar</source><translation>Detalles del Título a Pagar</translation></message>
    <message><source>&amp;Detalhes</source><translation>&amp;Detalles</translation></message>
    <message><source>Detalhes</source><translation>Detalles</translation></message>
    <message><source>S&amp;eleciona Todos</source><translation>S&amp;elecciona Todos</translation></message>
    <message><source>Seleciona Todos</source><translation>Selecciona Todos</translation></message>
    <message><source>&amp;Histórico Cancelamento</source><translation>&amp;Historial Cancelación</translation></message>
    <message><source>Histórico Cancelamento</source><translation>Historial Cancelación</translation></message>
    <message><source>Vistar</source><translation>Visar</translation></message>
    <message><source>Aprovar</source><translation>Aprobar</translation></message>
    <message><source>Não Aprovar</source><translation>No Aprobar</translation></message>
    <message><source>Redirecionar</source><translation>Redireccionar</translation></message>
    <message><source>Ordem Compra</source><translation>Orden Compra</translation></message>
    <message><source>Título Pagar</source><translation>Título a Pagar</translation></message>
    <message><source>Titulo Receber </source><translation>Título a Cobrar </translation></message>
    <message><source>Movimento Bancário</source><translation>Movimiento Bancario</translation></message>
    <message><source>Ocorrências</source><translation>Ocurrencias</translation></message>
    <message><source>Detalhes Título Pagar</source><translation>Detalles Título a Pagar</translation></message>
    <message><source>Detalhes Instrução</source><translation>Detalles Instrucción</translation></message>
    <message><source>Detalhes da Instrução</source><translation>Detalles de la Instrucción</translation></message>
    <message><source>Detalhes Movimento</source><translation>Detalles Movimiento</translation></message>
    <message><source>Detalhes do Movimento</source><translation>Detalles del Movimiento</translation></message>
    <message><source>Detalhes Ocorrência</source><translation>Detalles Ocurrencia</translation></message>
    <message><source>Detalhes da Ocorrência</source><translation>Detalles de la Ocurrencia</translation></message>
    <message><source>Emp</source><translation>Emp</translation></message>
    <message><source>Tipo</source><translation>Tipo</translation></message>
    <message><source>Espécie</source><translation>Especie</translation></message>
    <message><source>Descrição</source><translation>Descripción</translation></message>
    <message><source>Emissão</source><translation>Emisión</translation></message>
    <message><source>Vencimento</source><translation>Vencimiento</translation></message>
    <message><source>Valor</source><translation>Valor</translation></message>
    <message><source>Atualizado</source><translation>Actualizado</translation></message>
    <message><source>Criação</source><translation>Creación</translation></message>
    <message><source>Visto</source><translation>Visto</translation></message>
    <message><source>Aprovação</source><translation>Aprobación</translation></message>
    <message><source>1° Aprovação</source><translation>1° Aprobación</translation></message>
    <message><source>2° Aprovação</source><translation>2° Aprobación</translation></message>
    <message><source>3° Aprovação</source><translation>3° Aprobación</translation></message>
    <message><source>Chave</source><translation>Clave</translation></message>
    <message><source>TIPO</source><translation>TIPO</translation></message>
    <message><source>Fechamento</source><translation>Cierre</translation></message>
    <message><source>Conta</source><translation>Cuenta</translation></message>
    <message><source>Objeto Custo</source><translation>Objeto de Costo</translation></message>
    <message><source>Total Títulos selecionados</source><translation>Total Títulos seleccionados</translation></message>
</context>
</TS>
