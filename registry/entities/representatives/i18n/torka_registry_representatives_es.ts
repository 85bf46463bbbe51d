<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>TF_Entidade2_Representante</name>
    <message><source>Agente</source><translation>Agente</translation></message>
    <message><source>Gerente</source><translation>Gerente</translation></message>
    <message><source>Supervisor</source><translation>Supervisor</translation></message>
    <message><source>Vendedor</source><translation>Vendedor</translation></message>
    <message><source>Representante</source><translation>Representante</translation></message>
    <message><source>Filial</source><translation>Sucursal</translation></message>
    <message><source>Suplente</source><translation>Suplente</translation></message>
    <message><source>Promotor</source><translation>Promotor</translation></message>
    <message><source>Demonstrador</source><translation>Demostrador</translation></message>
    <message><source>Operador de Telemarketing</source><translation>Operador de Telemarketing</translation></message>
    <message><source>Atendente</source><translation>Asistente</translation></message>
    <message><source>Preferências</source><translation>Preferencias</translation></message>
    <message><source>Categoria Pedido</source><translation>Categoría Pedido</translation></message>
    <message><source>Código</source><translation>Código</translation></message>
    <message><source>Nome</source><translation>Nombre</translation></message>
    <message><source>Padrão</source><translation>Estándar</translation></message>
    <message><source>Linhas</source><translation>Líneas</translation></message>
    <message><source>Principal</source><translation>Principal</translation></message>
    <message><source>Descrição</source><translation>Descripción</translation></message>
    <message><source>Acréscimo</source><translation>Recargo</translation></message>
    <message><source>Desconto</source><translation>Descuento</translation></message>
    <message><source>Verba Atual</source><translation>Fondo Actual</translation></message>
    <message><source>Tabelas de Preço</source><translation>Tablas de Precio</translation></message>
    <message><source>Número</source><translation>Número</translation></message>
    <message><source>Preço</source><translation>Precio</translation></message>
    <message><source>Condições de Pagamento</source><translation>Condiciones de Pago</translation></message>
    <message><source>Qtde. Parcelas</source><translation>Cant. Cuotas</translation></message>
    <message><source>Regiões de Venda</source><translation>Regiones de Venta</translation></message>
    <message><source>Região</source><translation>Región</translation></message>
    <message><source>Espécie Pagamento</source><translation>Especie de Pago</translation></message>
    <message><source>Tipo</source><translation>Tipo</translation></message>
    <message><source>Pedido Mínimo</source><translation>Pedido Mínimo</translation></message>
    <message><source>Cotas</source><translation>Cuotas</translation></message>
    <message><source>Espécie</source><translation>Especie</translation></message>
    <message><source>Volume Geral de Vendas</source><translation>Volumen General de Ventas</translation></message>
    <message><source>Numeração dos Pedidos</source><translation>Numeración de los Pedidos</translation></message>
    <message><source>Lote</source><translation>Lote</translation></message>
    <message><source>Limite</source><translation>Límite</translation></message>
    <message><source>Último Pedido</source><translation>Último Pedido</translation></message>
    <message><source>Equipe Vendas</source><translation>Equipo de Ventas</translation></message>
    <message><source>Data Inicial</source><translation>Fecha Inicial</translation></message>
    <message><source>Data Final</source><translation>Fecha Final</translation></message>
    <message><source>Telefone</source><translation>Teléfono</translation></message>
    <message><source>Celular</source><translation>Celular</translation></message>
    <message><source>E-Mail</source><translation>E-Mail</translation></message>
    <message><source>NºDocumento</source><translation>NºDocumento</translation></message>
    <message><source>CPF</source><translation>CPF</translation></message>
    <message><source>CNPJ</source><translation>CNPJ</translation></message>
    <message><source>Comissões</source><translation>Comisiones</translation></message>
    <message><source>Clientes</source><translation>Clientes</translation></message>
    <message><source>Histórico Bloqueio</source><translation>Historial de Bloqueo</translation></message>
    <message><source>Tipo Comissão</source><translation>Tipo de Comisión</translation></message>
    <message><source>Tipo Fechamento Comissão</source><translation>Tipo Cierre Comisión</translation></message>
    <message><source>Fixa</source><translation>Fija</translation></message>
    <message><source>Variável</source><translation>Variable</translation></message>
    <message><source>Faturamento</source><translation>Facturación</translation></message>
    <message><source>Liquidação</source><translation>Liquidación</translation></message>
    <message><source>Tipo do Agente</source><translation>Tipo del Agente</translation></message>
    <message><source>Bloqueio automático para os Clientes</source><translation>Bloqueo automático para los Clientes</translation></message>
    <message><source>Verifica Limite de Crédito</source><translation>Verifica Límite de Crédito</translation></message>
    <message><source>Data Alteração</source><translation>Fecha Modificación</translation></message>
    <message><source>Usuário Alteração</source><translation>Usuario Modificación</translation></message>
    <message><source>Recebe Comissão por Equipe</source><translation>Recibe Comisión por Equipo</translation></message>
    <message><source>De %</source><translation>De %</translation></message>
    <message><source>Até %</source><translation>Hasta %</translation></message>
    <message><source>Prêmio %</source><translation>Premio %</translation></message>
    <message><source>Critério para Comissão Variável</source><translation>Criterio para Comisión Variable</translation></message>
    <message><source>Empresa</source><translation>Empresa</translation></message>
    <message><source>Código Espécie</source><translation>Código Especie</translation></message>
    <message><source>% Pagamento</source><translation>% Pago</translation></message>
    <message><source>Código Entidade</source><translation>Código Entidad</translation></message>
    <message><source>Razão Social</source><translation>Razón Social</translation></message>
    <message><source>Critério para Pagamento Comissão</source><translation>Criterio para Pago de Comisión</translation></message>
    <message><source>Adiciona</source><translation>Agrega</translation></message>
    <message><source>Modifica</source><translation>Modifica</translation></message>
    <message><source>Exclui</source><translation>Excluye</translation></message>
    <message><source>Ativa</source><translation>Activa</translation></message>
    <message><source>Selecionar Todos</source><translation>Seleccionar Todos</translation></message>
    <message><source>Desmarcar Todos</source><translation>Desmarcar Todos</translation></message>
    <message><source>Inverter Seleção</source><translation>Invertir Selección</translation></message>
    <message><source>Ativo</source><translation>Activo</translation></message>
    <message><source>Excluído</source><translation>Excluido</translation></message>
    <message><source>Cidade</source><translation>Ciudad</translation></message>
    <message><source>Fantasia</source><translation>Nombre Comercial</translation></message>
    <message><source>Endereço</source><translation>Dirección</translation></message>
    <message><source>Bairro</source><translation>Barrio</translation></message>
    <message><source>CEP</source><translation>Código Postal</translation></message>
    <message><source>Legenda</source><translation>Leyenda</translation></message>
    <message><source>Não Atualizado</source><translation>No Actualizado</translation></message>
    <message><source>Data</source><translation>Fecha</translation></message>
    <message><source>Motivo</source><translation>Motivo</translation></message>
    <message><source>Usuário</source><translation>Usuario</translation></message>
    <message><source>Balcão</source><translation>Mostrador</translation></message>
    <message><source>Visita</source><translation>Visita</translation></message>
    <message><source>Promocional</source><translation>Promocional</translation></message>
    <message><source>Tipo de Agente</source><translation>Tipo de Agente</translation></message>
    <message><source>Atacado</source><translation>Mayorista</translation></message>
    <message><source>Varejo</source><translation>Minorista</translation></message>
    <message><source>% Máx. Item</source><translation>% Máx. Ítem</translation></message>
    <message><source>Conta Contábil</source><translation>Cuenta Contable</translation></message>
    <message><source>Obj.</source><translation>Obj.</translation></message>
    <message><source>Senha Pocket</source><translation>Contraseña Pocket</translation></message>
    <message><source>Abatimento Automático</source><translation>Rebaja Automática</translation></message>
    <message><source>Cobrança</source><translation>Cobranza</translation></message>
    <message><source>Permitir</source><translation>Permitir</translation></message>
    <message><source>Não permitir</source><translation>No permitir</translation></message>
    <message><source>Participa Campanha Venda</source><translation>Participa Campaña de Venta</translation></message>
    <message><source>Adicionar Todas</source><translation>Añadir Todas</translation></message>
</context>
<context>
    <name>TF_Entidade2_Representante_Detalhe</name>
    <message><source>Detalhes Entidade Região Venda</source><translation>Detalles Entidad Región de Venta</translation></message>
    <message><source>Setor</source><translation>Sector</translation></message>
    <message><source>Região</source><translation>Región</translation></message>
    <message><source>Detalhes Linha Entidade Representante</source><translation>Detalles de la Línea del Representante</translation></message>
    <message><source>Código</source><translation>Código</translation></message>
    <message><source>Desconto</source><translation>Descuento</translation></message>
    <message><source>Acréscimo</source><translation>Recargo</translation></message>
    <message><source>Principal</source><translation>Principal</translation></message>
    <message><source>Detalhe Cobrança Entidade Representante</source><translation>Detalle Cobranza Entidad Representante</translation></message>
    <message><source>Pedido Mínimo</source><translation>Pedido Mínimo</translation></message>
    <message><source>Detalhes Suplente</source><translation>Detalles Suplente</translation></message>
    <message><source>Suplente</source><translation>Suplente</translation></message>
    <message><source>Período</source><translation>Período</translation></message>
    <message><source>Telefone</source><translation>Teléfono</translation></message>
    <message><source>Celular</source><translation>Celular</translation></message>
    <message><source>E-Mail</source><translation>E-Mail</translation></message>
    <message><source>Categorias do Representante</source><translation>Categorías del Representante</translation></message>
    <message><source>Categoria Padrão</source><translation>Categoría Predeterminada</translation></message>
    <message><source>Critério Pagamento Comissão</source><translation>Criterio Pago de Comisión</translation></message>
    <message><source>Espécie Título</source><translation>Especie de Título</translation></message>
    <message><source>% Pagamento</source><translation>% Pago</translation></message>
    <message><source>Entidade</source><translation>Entidad</translation></message>
    <message><source>Empresa</source><translation>Empresa</translation></message>
</context>
<context>
    <name>TF_Entidade2_Cliente_Agente</name>
    <message><source>Semanal</source><translation>Semanal</translation></message>
    <message><source>Bi-Semanal</source><translation>Bisemanal</translation></message>
    <message><source>Quinzenal</source><translation>Quincenal</translation></message>
    <message><source>Mensal</source><translation>Mensual</translation></message>
    <message><source>Diário</source><translation>Diario</translation></message>
    <message><source>Domingo</source><translation>Domingo</translation></message>
    <message><source>Segunda</source><translation>Lunes</translation></message>
    <message><source>Terça</source><translation>Martes</translation></message>
    <message><source>Quarta</source><translation>Miércoles</translation></message>
    <message><source>Quinta</source><translation>Jueves</translation></message>
    <message><source>Sexta</source><translation>Viernes</translation></message>
    <message><source>Sábado</source><translation>Sábado</translation></message>
</context>
</TS>
