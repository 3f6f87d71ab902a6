/*
 * Mirrors one game object into a Box2D body and back. BeforeStep works in a fixed order of layer,
 * fixture shapes, pose and queued forces, so the forces meet the final mass; AfterStep copies the
 * resulting pose to the transform. Two remembered poses tell the directions apart: one reveals
 * moves made by code, the other moves made by the simulation. Box2D derives mass from fixtures of
 * unit density, and RefreshMass rescales it to the rigidbody's. A kinematic body moved by code
 * borrows a velocity for one step, and AfterStep gives it back its own.
 */
#include "engine/physics/PhysicsBody.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/QueryCollector.h"
#include "engine/physics/Rigidbody.h"

namespace {
// Box2D cannot build a shape of no size.
constexpr float MIN_EXTENT = 1e-3f;
// Rotational inertia per unit mass of a body with no collider: a disc of diameter 1.
constexpr float BARE_INERTIA_PER_MASS = 0.125f;

b2Vec2 B2(glm::vec2 v) { return {v.x, v.y}; }
glm::vec2 Glm(b2Vec2 v) { return {v.x, v.y}; }

// Rotation about z of a world rotation: where it turns the x axis, seen from above. A tilted
// object whose x axis points along z falls back to its y axis.
float AngleOf(const glm::quat& q) {
    glm::vec3 x = q * glm::vec3(1.0f, 0.0f, 0.0f);
    if (x.x * x.x + x.y * x.y > 1e-8f) return std::atan2(x.y, x.x);
    glm::vec3 y = q * glm::vec3(0.0f, 1.0f, 0.0f);
    // The y axis of an object turned by a is (-sin a, cos a), so these arguments give a back.
    return std::atan2(-y.x, y.y);
}

// The same angle within (-pi, pi], so a long spin does not eat float precision.
float Wrap(float radians) { return std::remainder(radians, glm::two_pi<float>()); }
}  // namespace

PhysicsBody::PhysicsBody(b2World& w, GameObject& o) : world(w), object(o), layer(o.layer) {
    ReadTransform();
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = B2(transformXY);
    def.angle = transformAngle;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    body = world.CreateBody(&def);
    // Body and transform start out agreeing, so the first AfterStep writes nothing unless the
    // simulation has moved the body.
    bodyXY = transformXY;
    bodyAngle = transformAngle;
}

// Destroying the body frees its fixtures too, so the pointers in shapes need no separate cleanup;
// the world must still exist at this point.
PhysicsBody::~PhysicsBody() { world.DestroyBody(body); }

std::vector<Collider*> PhysicsBody::Colliders() const {
    std::vector<Collider*> out;
    out.reserve(shapes.size());
    for (const Shape& s : shapes) out.push_back(s.collider);
    return out;
}

bool PhysicsBody::IsDynamic() const { return body->GetType() == b2_dynamicBody; }
bool PhysicsBody::IsKinematic() const { return body->GetType() == b2_kinematicBody; }

void PhysicsBody::AddCollider(Collider& collider) {
    // LayerContactFilter reads this field through the fixture, so it is set before the fixture
    // exists.
    collider.simulatedLayer = layer;
    shapes.push_back({&collider, nullptr, collider.WantedShape(object.GetTransform()->GetLossyScale())});
    BuildFixture(shapes.back());
    // Creating a fixture with density makes Box2D recompute the mass from area, so the rigidbody's
    // own mass has to be put back. RemoveCollider needs the same after DestroyFixture.
    RefreshMass();
}

void PhysicsBody::RemoveCollider(Collider& collider) {
    auto it =
        std::find_if(shapes.begin(), shapes.end(), [&](const Shape& s) { return s.collider == &collider; });
    if (it == shapes.end()) return;
    body->DestroyFixture(it->fixture);
    shapes.erase(it);
    RefreshMass();
}

void PhysicsBody::BuildFixture(Shape& shape) {
    const ColliderShape& c = shape.built;
    // Both shapes are declared outside the branches because def.shape points at one of them until
    // CreateFixture has made its own copy.
    b2CircleShape circle;
    b2PolygonShape box;
    b2FixtureDef def;
    if (c.kind == ColliderShape::Kind::Circle) {
        circle.m_p = B2(c.center);
        circle.m_radius = std::max(c.radius, MIN_EXTENT);
        def.shape = &circle;
    } else {
        box.SetAsBox(std::max(c.halfExtents.x, MIN_EXTENT), std::max(c.halfExtents.y, MIN_EXTENT),
                     B2(c.center), 0.0f);
        def.shape = &box;
    }
    def.density = 1.0f;  // the rigidbody's mass is spread over the colliders by area
    def.friction = c.friction;
    def.restitution = c.bounciness;
    def.isSensor = c.isTrigger;
    def.userData.pointer = reinterpret_cast<uintptr_t>(shape.collider);
    shape.fixture = body->CreateFixture(&def);
}

void PhysicsBody::ReshapeFixture(Shape& shape, const ColliderShape& wanted) {
    // A circle and a polygon are different Box2D shape classes, so a change of kind cannot be
    // edited in place. The old fixture goes, and its contacts end with it.
    if (wanted.kind != shape.built.kind) {
        body->DestroyFixture(shape.fixture);
        shape.built = wanted;
        BuildFixture(shape);
        return;
    }
    // In place, so the contacts (and the trigger overlaps they stand for) live on.
    b2Shape* s = shape.fixture->GetShape();
    if (wanted.kind == ColliderShape::Kind::Circle) {
        auto* circle = static_cast<b2CircleShape*>(s);
        circle->m_p = B2(wanted.center);
        circle->m_radius = std::max(wanted.radius, MIN_EXTENT);
    } else {
        static_cast<b2PolygonShape*>(s)->SetAsBox(std::max(wanted.halfExtents.x, MIN_EXTENT),
                                                  std::max(wanted.halfExtents.y, MIN_EXTENT),
                                                  B2(wanted.center), 0.0f);
    }
    shape.fixture->SetSensor(wanted.isTrigger);
    shape.fixture->SetFriction(wanted.friction);
    shape.fixture->SetRestitution(wanted.bounciness);
    // A contact keeps the mixed friction and restitution it worked out when it was created, so
    // contacts that already exist must be told to mix them again.
    for (b2ContactEdge* e = body->GetContactList(); e; e = e->next) {
        if (e->contact->GetFixtureA() != shape.fixture && e->contact->GetFixtureB() != shape.fixture)
            continue;
        e->contact->ResetFriction();
        e->contact->ResetRestitution();
    }
    shape.built = wanted;
}

void PhysicsBody::RefreshMass() {
    if (!IsDynamic() || !rigidbody) return;
    // Starts again from the fixtures, so repeated calls do not scale an already scaled inertia.
    // Fixtures of total area 0.5 give mass 0.5; for a rigidbody of mass 2 the inertia is
    // multiplied by 4 while the centre of mass stays where the fixtures put it.
    body->ResetMassData();
    b2MassData md;
    body->GetMassData(&md);  // inertia about the body origin, from unit density
    const float mass = rigidbody->mass;
    if (md.mass > 0.0f) {
        md.I *= mass / md.mass;
    } else {
        // With no area to scale from, the centre goes to the body origin and mass 4 gets inertia
        // 0.5.
        md.center.SetZero();
        md.I = mass * BARE_INERTIA_PER_MASS;
    }
    md.mass = mass;
    body->SetMassData(&md);
}

void PhysicsBody::SetRigidbody(Rigidbody* rb) {
    rigidbody = rb;
    // Old motion is cleared first, so the body starts with just the velocities the rigidbody
    // brings.
    ApplySettings(true);
    if (!rb) return;
    // Velocities given before the body joined.
    if (IsDynamic() || IsKinematic()) {
        body->SetLinearVelocity(B2(rb->velocity));
        if (!rb->freezeRotation) body->SetAngularVelocity(rb->angularVelocity);
    }
    // The body holds the velocities from here on, so the stored copies are emptied. An angular
    // velocity held back by freezeRotation is dropped as well.
    rb->velocity = glm::vec2(0.0f);
    rb->angularVelocity = 0.0f;
}

void PhysicsBody::ApplySettings(bool stopMotion) {
    b2BodyType type = b2_staticBody;
    if (rigidbody) type = rigidbody->kinematic ? b2_kinematicBody : b2_dynamicBody;
    if (body->GetType() != type) body->SetType(type);
    if (stopMotion) {
        body->SetLinearVelocity(b2Vec2_zero);
        body->SetAngularVelocity(0.0f);
    }
    if (!rigidbody) return;
    // SetType and SetFixedRotation can both make Box2D recompute the mass from the fixtures, so
    // RefreshMass has to come after them.
    body->SetFixedRotation(rigidbody->freezeRotation);
    RefreshMass();
    body->SetLinearDamping(rigidbody->drag);
    body->SetAngularDamping(rigidbody->angularDrag);
    body->SetGravityScale(rigidbody->useGravity ? rigidbody->gravityScale : 0.0f);
    if (type == b2_dynamicBody) body->SetAwake(true);
}

glm::vec2 PhysicsBody::GetPosition() const { return Glm(body->GetPosition()); }
glm::vec2 PhysicsBody::GetVelocity() const { return Glm(body->GetLinearVelocity()); }

void PhysicsBody::SetVelocity(glm::vec2 v) {
    if (body->GetType() == b2_staticBody) return;
    body->SetLinearVelocity(B2(v));
}

float PhysicsBody::GetAngularVelocity() const { return body->GetAngularVelocity(); }

void PhysicsBody::SetAngularVelocity(float w) {
    if (body->GetType() == b2_staticBody) return;
    body->SetAngularVelocity(w);
}

void PhysicsBody::AddForce(glm::vec2 force, ForceMode mode) {
    if (!IsDynamic()) return;
    switch (mode) {
        case ForceMode::Force:
            body->ApplyForceToCenter(B2(force), true);
            break;
        case ForceMode::Acceleration:
            // Multiplying by the mass cancels the division in the step: mass 3 and acceleration 2
            // give force 6, which changes the velocity by 2·dt.
            body->ApplyForceToCenter(body->GetMass() * B2(force), true);
            break;
        case ForceMode::Impulse:
            body->ApplyLinearImpulseToCenter(B2(force), true);
            break;
        case ForceMode::VelocityChange:
            body->SetLinearVelocity(body->GetLinearVelocity() + B2(force));
            body->SetAwake(true);
            break;
    }
}

void PhysicsBody::AddTorque(float torque, ForceMode mode) {
    if (!IsDynamic()) return;
    // GetInertia is about the body origin; accelerations turn about the centre of mass.
    const b2Vec2 c = body->GetLocalCenter();
    // Parallel axis theorem: with mass 2, a centre 1 unit from the origin and inertia 2.5 about
    // the origin, 0.5 is left about the centre.
    const float centralInertia = body->GetInertia() - body->GetMass() * b2Dot(c, c);
    switch (mode) {
        case ForceMode::Force:
            body->ApplyTorque(torque, true);
            break;
        case ForceMode::Acceleration:
            body->ApplyTorque(torque * centralInertia, true);
            break;
        case ForceMode::Impulse:
            body->ApplyAngularImpulse(torque, true);
            break;
        case ForceMode::VelocityChange:
            body->SetAngularVelocity(body->GetAngularVelocity() + torque);
            body->SetAwake(true);
            break;
    }
}

bool PhysicsBody::IsAwake() const { return body->IsAwake(); }
void PhysicsBody::SetAwake(bool awake) { body->SetAwake(awake); }

// Hands the amounts queued on the rigidbody to Box2D and empties the queue. AddForce and AddTorque
// ignore a body that is not dynamic, so amounts queued on one are discarded rather than saved for
// later.
void PhysicsBody::TakePendingMotion() {
    Rigidbody* rb = rigidbody;
    if (!rb) return;
    if (rb->pendingForce != glm::vec2(0.0f)) AddForce(rb->pendingForce, ForceMode::Force);
    if (rb->pendingTorque != 0.0f) AddTorque(rb->pendingTorque, ForceMode::Force);
    if (rb->pendingAngularAcceleration != 0.0f)
        AddTorque(rb->pendingAngularAcceleration, ForceMode::Acceleration);
    if (rb->pendingAngularImpulse != 0.0f) AddTorque(rb->pendingAngularImpulse, ForceMode::Impulse);
    rb->pendingForce = glm::vec2(0.0f);
    rb->pendingTorque = rb->pendingAngularAcceleration = rb->pendingAngularImpulse = 0.0f;
}

void PhysicsBody::ReadTransform() {
    const Transform* t = object.GetTransform();
    const glm::vec3 p = t->GetPosition();
    transformXY = glm::vec2(p);
    transformRotation = t->GetRotation();
    transformAngle = AngleOf(transformRotation);
}

void PhysicsBody::WakeNeighbours() {
    // Contacts from the old place are still listed until Box2D next updates them, so this loop
    // reaches the bodies left behind. The bounds query below finds those at the new place, which
    // is why the pose must be set before this call.
    for (b2ContactEdge* e = body->GetContactList(); e; e = e->next) e->other->SetAwake(true);
    QueryCollector near;
    for (const Shape& s : shapes) world.QueryAABB(&near, s.fixture->GetAABB(0));
    for (b2Fixture* f : near.found) f->GetBody()->SetAwake(true);
}

void PhysicsBody::Resync() { body->SetTransform(body->GetPosition(), body->GetAngle()); }

void PhysicsBody::BeforeStep(float dt, bool refilter) {
    // Each collider gets its new layer before its fixture is refiltered, because the filter reads
    // the layer from the collider.
    if (object.layer != layer || refilter) {
        layer = object.layer;
        for (Shape& s : shapes) {
            s.collider->simulatedLayer = layer;
            s.fixture->Refilter();
        }
        // Refilter only queues the pair search for the end of the step after next; this makes
        // the coming step look for the new pairs first.
        Resync();
        // Sleeping bodies would not look at the pairs the change makes or breaks.
        if (IsDynamic())
            body->SetAwake(true);
        else if (!shapes.empty())
            WakeNeighbours();
    }

    Transform* t = object.GetTransform();
    if (!shapes.empty()) {
        const glm::vec3 scale = t->GetLossyScale();
        bool reshaped = false;
        for (Shape& s : shapes) {
            ColliderShape wanted = s.collider->WantedShape(scale);
            // An unchanged shape is skipped, so a resting body is neither rebuilt nor woken on
            // every step.
            if (wanted == s.built) continue;
            ReshapeFixture(s, wanted);
            reshaped = true;
        }
        if (reshaped) {
            RefreshMass();
            Resync();  // new bounds for the broad phase
            body->SetAwake(true);
        }
    }

    const glm::vec3 p = t->GetPosition();
    const glm::quat r = t->GetRotation();
    // An exact comparison with the pose last read or written: any difference counts as a move by
    // code. A change in z alone is not noticed here, since the body has no depth.
    if (p.x != transformXY.x || p.y != transformXY.y || r != transformRotation) {
        if (r != transformRotation) transformAngle = AngleOf(r);
        transformXY = glm::vec2(p);
        transformRotation = r;
        if (IsKinematic() && dt > 0.0f) {
            // Swept there over the step, so what it meets is pushed, not overlapped.
            driven = true;
            driveTarget = transformXY;
            driveAngle = transformAngle;
            // The sweep overwrites the body's velocities, so its own are saved for AfterStep to
            // restore.
            ownVelocity = Glm(body->GetLinearVelocity());
            ownAngularVelocity = body->GetAngularVelocity();
            // Moving 0.5 units in a step of 0.02 s takes a velocity of 25. Wrap makes the turn go
            // the short way: from 3.0 to -3.0 radians is about +0.28, not -6.
            body->SetLinearVelocity((1.0f / dt) * (B2(driveTarget) - body->GetPosition()));
            body->SetAngularVelocity(Wrap(driveAngle - body->GetAngle()) / dt);
        } else {
            // bodyXY and bodyAngle follow the jump, so AfterStep does not mistake it for motion
            // from the simulation.
            body->SetTransform(B2(transformXY), transformAngle);
            bodyXY = transformXY;
            bodyAngle = transformAngle;
            if (IsDynamic())
                body->SetAwake(true);
            else
                WakeNeighbours();
        }
    }

    // Comes after the shape changes because an angular acceleration is turned into torque with the
    // current inertia.
    TakePendingMotion();
}

void PhysicsBody::AfterStep() {
    if (driven) {
        driven = false;
        // Puts the body exactly on its target, which rounding or Box2D's limit on movement per
        // step may have kept it from reaching. The transform already holds this pose, so nothing
        // is written to it.
        body->SetTransform(B2(driveTarget), driveAngle);
        body->SetLinearVelocity(B2(ownVelocity));
        body->SetAngularVelocity(ownAngularVelocity);
        bodyXY = driveTarget;
        bodyAngle = driveAngle;
        return;
    }
    if (body->GetType() == b2_staticBody) return;
    const b2Vec2 bp = body->GetPosition();
    const float ba = body->GetAngle();
    // Compared with the body's own last pose rather than the transform's, whose values may be
    // rounded. A body at rest returns below without touching its transform.
    const bool moved = bp.x != bodyXY.x || bp.y != bodyXY.y;
    const bool turned = ba != bodyAngle;
    if (!moved && !turned) return;
    bodyXY = Glm(bp);
    bodyAngle = ba;

    Transform* t = object.GetTransform();
    if (moved) t->SetPosition(glm::vec3(bp.x, bp.y, t->GetPosition().z));
    // transformAngle and transformRotation still hold the pose from before the step. The body's
    // angle can grow past a full turn while the stored one stays wrapped: 6.5 against 0.117
    // differs by 6.383, which Wrap reduces to a turn of about 0.1.
    if (turned) {
        // Turn about z by what the body turned, keeping any tilt the object has.
        t->SetRotation(glm::angleAxis(Wrap(ba - transformAngle), glm::vec3(0.0f, 0.0f, 1.0f)) *
                       transformRotation);
    }
    // Read back what the transform holds, which a parent's matrices may round.
    transformXY = glm::vec2(t->GetPosition());
    // BeforeStep compares exactly, so a rounding difference left unread would look like a move by
    // code and set the body's pose again. Without a turn the stored rotation still holds.
    if (turned) {
        transformRotation = t->GetRotation();
        transformAngle = AngleOf(transformRotation);
    }
}
