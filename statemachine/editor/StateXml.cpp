/*
 * Writes states and arrows as XML elements and reads their attributes back. One visitor function
 * per record names the fields for both directions, so a name changed there changes in reading and
 * writing alike. Child lists are only written here, a loop's members by recursion.
 */
#include "statemachine/editor/StateXml.h"

namespace {

void VisitState(StateXml& s, XmlFieldVisitor& v) {
  v.Field("x", s.x);
  v.Field("y", s.y);
  v.Field("loop", s.loop);
  v.Field("id", s.id);
  v.Field("count", s.count);
}

void VisitTransition(TransitionXml& t, XmlFieldVisitor& v) {
  v.Field("from", t.from);
  v.Field("to", t.to);
  v.Field("operator", t.op);
}

}  // namespace

void StateXml::Write(pugi::xml_node node) const {
  StateXml fields = *this;  // the visitor takes fields by reference for the reader's sake
  // A loop without a count is written with 1, while a count of 0 is kept, since the test is for a
  // missing value; a plain state drops any count it has.
  if (fields.loop && !fields.count) fields.count = 1;
  if (!fields.loop) fields.count.reset();
  fields.actions.clear();
  fields.states.clear();
  WriteFields(node, [&fields](XmlFieldVisitor& v) { VisitState(fields, v); });
  pugi::xml_node actionList = node.append_child("actions");
  for (const ActionRecord& a : actions) a->WriteTo(actionList.append_child("action"));
  pugi::xml_node memberList = node.append_child("states");
  for (const StateXml& member : states) member.Write(memberList.append_child("state"));
}

void StateXml::ReadAttributes(const pugi::xml_node& node) {
  ReadFields(node, [this](XmlFieldVisitor& v) { VisitState(*this, v); });
}

void TransitionXml::Write(pugi::xml_node node) const {
  TransitionXml fields;
  fields.from = from;
  fields.to = to;
  // Anything but "or" is written as "and", so a written file passes the check in ReadAttributes.
  fields.op = orOperator() ? kOr : kAnd;
  WriteFields(node, [&fields](XmlFieldVisitor& v) { VisitTransition(fields, v); });
  pugi::xml_node list = node.append_child("triggers");
  for (const TriggerRecord& t : triggers) t->WriteTo(list.append_child("trigger"));
}

void TransitionXml::ReadAttributes(const pugi::xml_node& node) {
  ReadFields(node, [this](XmlFieldVisitor& v) { VisitTransition(*this, v); });
  // The match is exact, so "OR" throws too; by then the fields have already been stored.
  if (op != kOr && op != kAnd) throw RecordError("Bad value \"" + op + "\" for \"operator\"");
}
